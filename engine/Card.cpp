#include "Card.hpp"

#include <cstdlib>
#include <limits>

Card::Card(std::string code)
    : code(std::move(code)),
      kind(this->code.substr(0, 1)),
      value(this->code.size() > 1 ? this->code.substr(1) : std::string()),
      number(valueToNumber(value)),
      score(static_cast<double>(number) * 0.01) {}

namespace {

// Makes `to` equal to `from`. Card texts are one to three characters, and a
// deal assigns cards over cards whose texts mostly have the same lengths, so
// such texts are copied character by character into the storage `to`
// already has, and a short text of another length is rebuilt in it; both
// stay inline instead of calling into the string library. Longer texts
// (no deck card has one) take the string's own assignment.
void copyText(std::string& to, const std::string& from) {
    const std::size_t size = from.size();
    if (size > 3) {
        to = from;
        return;
    }
    if (to.size() != size) {
        to.clear();
        for (const char c : from) to.push_back(c);
        return;
    }
    char* target = to.data();
    const char* source = from.data();
    switch (size) {
        case 3: target[2] = source[2]; [[fallthrough]];
        case 2: target[1] = source[1]; [[fallthrough]];
        case 1: target[0] = source[0]; [[fallthrough]];
        default: break;
    }
}

}  // namespace

Card::Card(const Card& other) : number(other.number), score(other.score) {
    copyText(code, other.code);
    copyText(kind, other.kind);
    copyText(value, other.value);
}

// NOLINTNEXTLINE(performance-move-constructor-init): moving is copying
Card::Card(Card&& other) noexcept : Card(static_cast<const Card&>(other)) {}

Card& Card::operator=(const Card& other) {
    copyText(code, other.code);
    copyText(kind, other.kind);
    copyText(value, other.value);
    number = other.number;
    score = other.score;
    return *this;
}

Card& Card::operator=(Card&& other) noexcept { return *this = static_cast<const Card&>(other); }

std::int32_t Card::valueToNumber(std::string value) {
    if (value == "K") return 13;
    if (value == "Q") return 12;
    if (value == "J") return 11;
    if (value == "A") return 14;
    // strtol has the conversion rules wanted here and, unlike atoi, a
    // defined result on overflow, which is then clamped to 32 bits.
    const long parsed = std::strtol(value.c_str(), nullptr, 10);
    if (parsed > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (parsed < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(parsed);
}
