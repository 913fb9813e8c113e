#pragma once

#include <string>
#include <utility>

namespace console::internal {

// A path split at its last '/': the folder ("." when there is none, "/"
// for a name right below the root) and the name in it ("." when the path
// ends with '/', so that it names the folder).
inline std::pair<std::string, std::string> splitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    std::string name = path.substr(slash + 1);
    return {slash == 0 ? "/" : path.substr(0, slash), name.empty() ? "." : name};
}

}  // namespace console::internal
