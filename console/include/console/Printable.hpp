#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// The bytes with everything that is not printable shown as an escape, so
// that a name or a line can be shown on a terminal and in the chart: a byte
// as \xff, a character as \u200e. With `utf8`, valid UTF-8 characters are
// kept but for controls, separators other than the blank, and format and
// private-use characters; without it, every byte outside ' ' to '~' is
// escaped. The ASCII characters in `alsoEscaped` are escaped too (a quote
// around the text, the backslash of the escapes).
std::string printable(std::string_view bytes, bool utf8, std::string_view alsoEscaped = {});

// The number in lowercase hexadecimal, at least `digits` long.
std::string hexadecimal(std::uint32_t number, int digits);

}  // namespace console
