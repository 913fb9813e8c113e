#include "console/Printable.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace console {

namespace {

bool isCodePointPrintable(std::uint32_t c) {
    // Separators but the blank, format characters (the direction marks
    // among them), private use and non-characters.
    static constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 20> hidden{{
        {0x80, 0xa0},     {0xad, 0xad},       {0x600, 0x605},     {0x61c, 0x61c},     {0x6dd, 0x6dd},
        {0x70f, 0x70f},   {0x1680, 0x1680},   {0x180e, 0x180e},   {0x2000, 0x200f},   {0x2028, 0x202f},
        {0x205f, 0x206f}, {0x3000, 0x3000},   {0xd800, 0xf8ff},   {0xfdd0, 0xfdef},   {0xfeff, 0xfeff},
        {0xfff9, 0xfffb}, {0x110bd, 0x110bd}, {0x1d173, 0x1d17a}, {0xe0000, 0xe007f}, {0xf0000, 0x10ffff},
    }};
    if (c < 0x20 || c == 0x7f) return false;
    if ((c & 0xfffe) == 0xfffe) return false;
    return std::none_of(hidden.begin(), hidden.end(),
                        [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// The length of a UTF-8 character by its first byte; 0 for a byte that
// starts none.
std::size_t utf8Length(unsigned char first) {
    if (first < 0x80) return 1;
    if (first >= 0xc2 && first < 0xe0) return 2;
    if (first >= 0xe0 && first < 0xf0) return 3;
    if (first >= 0xf0 && first < 0xf5) return 4;
    return 0;
}

// The length of the valid UTF-8 character at the start of the bytes, and
// its code point; 0 when it is not one.
std::size_t utf8Character(std::string_view bytes, std::uint32_t& code) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = utf8Length(first);
    if (length == 0 || bytes.size() < length) return 0;
    code = length == 1 ? first : first & (0x7fU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xc0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3fU);
    }
    // Overlong forms, surrogates and code points beyond Unicode.
    static constexpr std::array<std::uint32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff) return 0;
    return length;
}

}  // namespace

std::string hexadecimal(std::uint32_t number, int digits) {
    std::string text;
    for (; number != 0 || digits > 0; number >>= 4, --digits)
        text.insert(text.begin(), "0123456789abcdef"[number & 15]);
    return text;
}

std::string printable(std::string_view bytes, bool utf8, std::string_view alsoEscaped) {
    std::string shownText;
    while (!bytes.empty()) {
        std::uint32_t code = 0;
        std::size_t length = utf8 ? utf8Character(bytes, code) : 1;
        if (!utf8) code = static_cast<unsigned char>(bytes[0]);
        if (length == 0 || (!utf8 && code >= 0x80)) {
            length = 1;
            shownText += "\\x" + hexadecimal(static_cast<unsigned char>(bytes[0]), 2);
        } else if (isCodePointPrintable(code) &&
                   (code >= 0x80 || alsoEscaped.find(bytes[0]) == std::string_view::npos)) {
            shownText.append(bytes.substr(0, length));
        } else {
            shownText += (code < 0x100 ? "\\x" : "\\u") + hexadecimal(code, code < 0x100 ? 2 : 4);
        }
        bytes.remove_prefix(length);
    }
    return shownText;
}

}  // namespace console
