#pragma once

#include <string_view>

namespace console::internal {

// Writes all of `text` to the descriptor, whatever it is (standard output,
// standard error, a file): a write cut short goes on with the rest, one
// interrupted by a signal (EINTR) is tried again, and a non-blocking
// descriptor that would block (EAGAIN) is waited for. False on any other
// failure, with the reason in errno; a write of no bytes counts as EIO.
bool writeAll(int fd, std::string_view text);

// After a read or write that failed: waits until the descriptor is ready
// for `events` (POLLIN, POLLOUT) when it is a non-blocking one that would
// have blocked, and says whether it was.
bool waitedUntilReady(int fd, short events);

}  // namespace console::internal
