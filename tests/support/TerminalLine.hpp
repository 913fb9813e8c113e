#pragma once

// What a terminal shows of text written to one line, as the progress line
// writes it.

#include <cstddef>
#include <string>

// The line a terminal shows after the text: a carriage return goes back to
// its start, ESC [ K clears it from there, anything else is written over it.
inline std::string shownLine(const std::string& text) {
    std::string line;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            column = 0;
        } else if (text.compare(i, 3, "\x1b[K") == 0) {
            line.resize(column);
            i += 2;
        } else {
            if (column < line.size()) {
                line[column] = text[i];
            } else {
                line += text[i];
            }
            ++column;
        }
    }
    return line;
}
