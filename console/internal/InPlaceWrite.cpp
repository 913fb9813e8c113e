#include "InPlaceWrite.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "SignalCleanup.hpp"
#include "WriteAll.hpp"

namespace console::internal {

namespace {

// Reserves the blocks for `size` bytes without changing what a reader sees,
// where the file system can.
bool reserve(int fd, off_t size, off_t oldSize) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
    return errno == EOPNOTSUPP && reserveByGrowing(fd, size, oldSize);
}

}  // namespace

bool reserveByGrowing(int fd, off_t size, off_t oldSize) {
    static const std::array<char, 4096> zeros{};
    for (off_t at = oldSize; at < size;) {
        const auto count = static_cast<std::size_t>(std::min<off_t>(size - at, zeros.size()));
        const ssize_t written = ::pwrite(fd, zeros.data(), count, at);
        if (written > 0) {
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

bool writeInPlace(int fd, std::string_view content, void (*inWindow)()) {
    struct stat found {};
    if (::fstat(fd, &found) != 0) return false;
    const auto size = static_cast<off_t>(content.size());
    if (!reserve(fd, size, found.st_size)) return false;
    const EndingSignalsHeld held;
    if (inWindow != nullptr) inWindow();
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, content) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

}  // namespace console::internal
