#pragma once

#include <string>

// A file system mounted by the test on a folder of its own, unmounted when
// the object goes; root only. The mount is made in a mount namespace of the
// test process's own, entered at the first mount (see
// enterPrivateMountNamespace): the machine never sees it, and the kernel
// takes it down with the process, even one killed by a timeout or a crash
// before the destructor runs. The programs the test starts afterwards share
// the namespace, and see the mount as the test does.
class TestMount {
public:
    TestMount(const std::string& source, const std::string& target, const char* type, unsigned long flags,
              const char* options);
    ~TestMount();
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

    bool mounted() const { return mounted_; }
    // Why it is not mounted: the errno of entering the namespace or of the
    // mount.
    int error() const { return error_; }
    // Mounts it again with these flags (MS_RDONLY, say); false where refused.
    bool remount(unsigned long flags) const;

private:
    std::string target_;
    bool mounted_ = false;
    int error_ = 0;
};

// Moves the test process into a mount namespace of its own, once: a copy of
// the one it ran in, every mount in it made private, so that nothing
// mounted there reaches the machine's. Its children share it. 0, or the
// errno of the step that was refused (EPERM without the right to mount).
int enterPrivateMountNamespace();
