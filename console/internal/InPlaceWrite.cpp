#include "InPlaceWrite.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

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
// while it lives: another writer of the file in place waits for it. Where
// the file system keeps no locks (ENOLCK), the file is written unlocked, as
// a plain write would write it.
class WholeFileLock {
public:
    explicit WholeFileLock(int fd) : fd_(fd) {
        do {
            held_ = change(F_WRLCK);
        } while (!held_ && errno == EINTR);
        if (!held_ && errno == ENOLCK) fd_ = -1;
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
        return ::fcntl(fd_, type == F_UNLCK ? F_OFD_SETLK : F_OFD_SETLKW, &lock) == 0;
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

bool writeInPlace(int fd, std::string_view content, InPlaceSeam seam) {
    const auto size = static_cast<off_t>(content.size());
    if (!withinFileSizeLimit(size)) return false;
    const WholeFileLock lock(fd);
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
