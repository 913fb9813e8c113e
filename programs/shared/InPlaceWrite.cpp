#include "InPlaceWrite.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "SignalCleanup.hpp"
#include "WriteAll.hpp"

namespace {

// Reserves the blocks for `size` bytes without changing what a reader sees.
// Where the file system cannot reserve without growing the file, it grows
// it and shrinks it back to `oldSize` on failure.
bool reserve(int fd, off_t size, off_t oldSize) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
    if (errno != EOPNOTSUPP) return false;
    const int error = ::posix_fallocate(fd, 0, size);
    if (error == 0) return true;
    (void)::ftruncate(fd, oldSize);
    errno = error;
    return false;
}

}  // namespace

bool writeInPlace(int fd, std::string_view content, void (*inWindow)()) {
    struct stat found {};
    if (::fstat(fd, &found) != 0) return false;
    const auto size = static_cast<off_t>(content.size());
    if (!reserve(fd, size, found.st_size)) return false;
    const EndingSignalsHeld held;
    if (inWindow != nullptr) inWindow();
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, content) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}
