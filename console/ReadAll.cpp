/*
 * Feeds a descriptor's bytes to a callback until input ends, giving "", or until a failed read or
 * the callback's own non-empty text stops it.
 */
#include "console/ReadAll.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace console {

std::string readAll(int fd, const std::function<std::string(std::string_view)>& take) {
    std::vector<char> buffer(std::size_t{1} << 16);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        if (got == 0) return "";
        // The next read overwrites the buffer, so `take` must copy what it keeps; a piece may end
        // mid-line.
        std::string stopped = take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        if (!stopped.empty()) return stopped;
    }
}

}  // namespace console
