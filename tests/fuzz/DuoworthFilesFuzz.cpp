// duoworth's result file as the start chart reads it, from any bytes. A
// file accepted has every percentage from 0 to 100 and as many starts as
// its Combinations line says (leading zeros allowed), and is read the same
// with every line ended by "\r\n".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Fuzz.hpp"
#include "chart/DuoworthFile.hpp"

namespace {

using fuzz::require;

std::string withCarriageReturns(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    chart::DuoworthFile file;
    if (!file.parse(bytes).empty()) return 0;

    std::size_t starts = 0;
    for (const auto& [label, percentages] : file.classes()) {
        require(!label.empty());
        for (const double percentage : percentages) require(percentage >= 0 && percentage <= 100);
        starts += percentages.size();
    }
    // The count as written, which may have leading zeros.
    std::string_view count = file.summary();
    require(count.starts_with("Combinations: "));
    count.remove_prefix(std::string_view("Combinations: ").size());
    count = count.substr(0, count.find(' '));
    while (count.size() > 1 && count[0] == '0') count.remove_prefix(1);
    require(count == std::to_string(starts));

    if (bytes.find('\r') == std::string_view::npos) {
        chart::DuoworthFile crlf;
        require(crlf.parse(withCarriageReturns(bytes)).empty());
        require(crlf.classes() == file.classes() && crlf.summary() == file.summary());
    }
    return 0;
}
