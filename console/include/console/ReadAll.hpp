#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace console {

// Reads the descriptor to its end, handing each piece read to `take` as it
// comes; a read interrupted by a signal (EINTR) is tried again. Returns ""
// at the end, what `take` returned where that is not "" (the reading stops
// there), or the system's reason for a failed read, with errno set. The
// reading loop of every input read whole; writeAll is its counterpart.
std::string readAll(int fd, const std::function<std::string(std::string_view)>& take);

}  // namespace console
