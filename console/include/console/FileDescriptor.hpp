#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace console {

// The one owner of an open file descriptor, which it closes at the end of
// its life; -1 holds none. Closing leaves errno as it was, so that the
// reason for a failure survives the cleanup after it.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

    // Gives the descriptor up without closing it.
    int release() noexcept { return std::exchange(fd_, -1); }

    // Closes the one held, if any, and holds `fd`.
    void reset(int fd = -1) noexcept {
        if (fd_ >= 0) {
            const int error = errno;
            ::close(fd_);
            errno = error;
        }
        fd_ = fd;
    }

    // Closes the one held now, for a caller that wants to know how that
    // went: close's result, with its errno; 0 when none is held.
    int close() noexcept { return fd_ < 0 ? 0 : ::close(release()); }

private:
    int fd_ = -1;
};

}  // namespace console
