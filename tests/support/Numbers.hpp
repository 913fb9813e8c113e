#pragma once

// Numbers as the programs print them: doubles in the stream's default format
// (six significant digits, no trailing zeros), whole numbers in decimal, and
// percentages as a number directly followed by "%".

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

inline std::string printed(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A double written in the stream's default format, the whole text and
// nothing else ("nan" included).
inline std::optional<double> printedDouble(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || printed(value) != text) {
        return std::nullopt;
    }
    return value;
}

// A decimal integer, the whole text and nothing else.
inline std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The number of a text such as "48.6162%", printed in the default format.
inline std::optional<double> printedPercentage(const std::string& text) {
    if (text.empty() || text.back() != '%') return std::nullopt;
    return printedDouble(text.substr(0, text.size() - 1));
}

// Whether the text is k / total * 100 as printed, for some whole k from 0 to
// total: the share of `total` counted deals that a percentage stands for.
inline bool isPrintedShareOf(const std::string& text, int total) {
    const auto value = printedDouble(text);
    if (!value || !(*value >= 0 && *value <= 100)) return false;
    const auto nearest = static_cast<std::int64_t>(std::llround(*value * total / 100));
    for (std::int64_t k = nearest - 1; k <= nearest + 1; ++k) {
        if (k >= 0 && k <= total && printed(static_cast<double>(k) / static_cast<double>(total) * 100) == text)
            return true;
    }
    return false;
}

inline double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}
