/*
 * A loop over ::write drops what each call took; errno alone tells the loop and its wait helper
 * why a call failed.
 */
#include "WriteAll.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console::internal {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        // When the wait returns false it has not touched errno, so EINTR here is still the write's
        // own.
        if (!waitedUntilReady(fd, POLLOUT) && errno != EINTR) return false;
    }
    return true;
}

bool waitedUntilReady(int fd, short events) {
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd ready{fd, events, 0};
    (void)::poll(&ready, 1, -1);
    return true;
}

}  // namespace console::internal
