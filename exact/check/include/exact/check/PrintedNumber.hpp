#pragma once

#include <cmath>
#include <sstream>
#include <string>

namespace exact {

// A number as the programs print it, in the stream's default format: 56,
// 0.2, 1e+20 (six significant digits).
inline std::string printed(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Half a unit of the last of the six significant digits of a printed
// number, the rounding of that format; 0 for 0, which it prints exactly.
inline double halfLastDigit(double value) {
    if (value == 0) return 0;
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 5);
}

}  // namespace exact
