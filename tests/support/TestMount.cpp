#include "TestMount.hpp"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>

int enterPrivateMountNamespace() {
    // A namespace is the calling thread's: the tests mount from their one
    // thread, and the processes they start from it inherit it.
    static const int error = [] {
        if (::unshare(CLONE_NEWNS) != 0) return errno;
        // The copies are still peers of the machine's shared mounts, which
        // would take in what is mounted here.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
        return 0;
    }();
    return error;
}

TestMount::TestMount(const std::string& source, const std::string& target, const char* type, unsigned long flags,
                     const char* options)
    : target_(target) {
    error_ = enterPrivateMountNamespace();
    if (error_ != 0) return;
    mounted_ = ::mount(source.c_str(), target.c_str(), type, flags, options) == 0;
    if (!mounted_) error_ = errno;
}

TestMount::~TestMount() {
    if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
}

bool TestMount::remount(unsigned long flags) const {
    return mounted_ && ::mount(nullptr, target_.c_str(), nullptr, MS_REMOUNT | flags, nullptr) == 0;
}
