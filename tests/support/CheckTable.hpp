#pragma once

#include <cctype>
#include <sstream>
#include <string>

// The check's table as exactodds prints it within 80 columns, each row made
// whole again for the tests that look for a row by its name: a name on a
// line of its own below its numbers back at the row's end, and the
// verdict's bracket back beside it.
inline std::string joinedRows(const std::string& table) {
    std::istringstream lines(table);
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        const bool name = line.starts_with("    ") && first != std::string::npos &&
                          std::isdigit(static_cast<unsigned char>(line[first])) == 0 && line[first] != '-';
        const bool bracket = line.starts_with("  (");
        if ((name || bracket) && !joined.empty()) {
            // Where the row ended, a blank; a name after two.
            joined.back() = ' ';
            if (name) joined += ' ';
            joined.append(line, name ? first : 2, std::string::npos);
        } else {
            joined += line;
        }
        joined += '\n';
    }
    return joined;
}
