#pragma once

#include <iostream>
#include <string>
#include <string_view>

namespace console {

// Writes a text to standard output as it stands, each of its lines ended by a
// line end that flushes (card pictures and rows come as one text).
inline void writeLines(std::string_view text) {
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        std::cout << text.substr(0, end) << std::endl;
        text.remove_prefix(end + 1);
    }
    std::cout << text << std::flush;
}

// Ends the prompt's line when input ended at it, so that the shell's prompt
// starts on a line of its own; returns the exit status.
inline int endAtPrompt() {
    std::cout << std::endl;
    return 0;
}

}  // namespace console
