#include "InPlaceWrite.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <string>

#include "SignalCleanup.hpp"
#include "WriteAll.hpp"

namespace console::internal {

namespace {

// The kernel fails a write that would pass the file size limit, but not the
// reservation below: the new size is held to the limit before anything
// changes.
bool withinFileSizeLimit(off_t size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        static_cast<rlim_t>(size) <= limit.rlim_cur) {
        return true;
    }
    errno = EFBIG;
    return false;
}

// An exclusive lock on the whole file, held by the open file description
// while it lives: another writer of the file in place waits for it, as long
// as `wait` says, polling (a blocking request could not be given up). Where
// the file system keeps no locks (ENOLCK), the file is written unlocked, as
// a plain write would write it.
class WholeFileLock {
public:
    WholeFileLock(int fd, const LockWait& wait) : fd_(fd) {
        const auto start = std::chrono::steady_clock::now();
        bool told = false;
        while (!(held_ = change(F_WRLCK))) {
            if (errno == ENOLCK) {
                fd_ = -1;
                return;
            }
            if (errno != EAGAIN && errno != EACCES && errno != EINTR) return;
            const auto waited = std::chrono::steady_clock::now() - start;
            if (waited >= wait.limit) {
                if (wait.gaveUp) wait.gaveUp();
                errno = EWOULDBLOCK;
                return;
            }
            if (!told && waited >= wait.notice && wait.waiting) {
                told = true;
                wait.waiting(holder());
            }
            const timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }
    ~WholeFileLock() {
        const int error = errno;
        if (held_) (void)change(F_UNLCK);
        errno = error;
    }
    WholeFileLock(const WholeFileLock&) = delete;
    WholeFileLock& operator=(const WholeFileLock&) = delete;

    bool usable() const { return held_ || fd_ < 0; }

private:
    bool change(short type) const {
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        return ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }

    // The lock in the way, as the kernel describes it.
    std::string holder() const {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd_, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return "another process holds a lock";
        return (lock.l_pid > 0 ? "process " + std::to_string(lock.l_pid) : std::string("another process")) +
               (lock.l_type == F_RDLCK ? " holds a read lock" : " holds a write lock");
    }

    int fd_;
    bool held_ = false;
};

// Reserves the blocks for `size` bytes without changing what a reader sees,
// where the file system can.
bool reserve(int fd, off_t size, off_t oldSize, InPlaceSeam seam) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
    return errno == EOPNOTSUPP && reserveByGrowing(fd, size, oldSize, seam);
}

}  // namespace

bool reserveByGrowing(int fd, off_t size, off_t oldSize, InPlaceSeam seam) {
    static const std::array<char, 4096> zeros{};
    for (off_t at = oldSize; at < size;) {
        const auto count = static_cast<std::size_t>(std::min<off_t>(size - at, zeros.size()));
        const ssize_t written = ::pwrite(fd, zeros.data(), count, at);
        if (written > 0) {
            if (at == oldSize && seam != nullptr) seam(InPlaceMoment::Growing);
            at += written;
        } else if (written == 0 || errno != EINTR) {
            const int error = written == 0 ? EIO : errno;
            (void)::ftruncate(fd, oldSize);
            errno = error;
            return false;
        }
    }
    return true;
}

bool writeInPlace(int fd, std::string_view content, InPlaceSeam seam, const LockWait& wait) {
    const auto size = static_cast<off_t>(content.size());
    if (!withinFileSizeLimit(size)) return false;
    const WholeFileLock lock(fd, wait);
    if (!lock.usable()) return false;
    // Held from the reservation on: a file grown to reserve its space is
    // written or shrunk back before a signal ends the program.
    const EndingSignalsHeld held;
    struct stat found {};
    if (::fstat(fd, &found) != 0 || !reserve(fd, size, found.st_size, seam)) return false;
    if (seam != nullptr) seam(InPlaceMoment::FirstByte);
    if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, content)) return false;
    if (seam != nullptr) seam(InPlaceMoment::BeforeTruncate);
    return ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

}  // namespace console::internal
