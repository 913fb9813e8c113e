#include "Card.hpp"

#include <cerrno>
#include <cstdlib>
#include <limits>

Card::Card(std::string code)
    : code(std::move(code)),
      kind(this->code.substr(0, 1)),
      value(this->code.size() > 1 ? this->code.substr(1) : std::string()),
      number(valueToNumber(value)),
      score(static_cast<double>(number) * 0.01) {}

namespace {

void assignText(std::string& to, const std::string& from) {
    char* target = to.data();
    const char* source = from.data();
    if (to.size() == from.size()) {
        switch (from.size()) {
            case 3: target[2] = source[2]; [[fallthrough]];
            case 2: target[1] = source[1]; [[fallthrough]];
            case 1: target[0] = source[0]; [[fallthrough]];
            case 0: return;
            default: break;
        }
    }
    to = from;
}

}  // namespace

Card& Card::operator=(const Card& other) {
    assignText(code, other.code);
    assignText(kind, other.kind);
    assignText(value, other.value);
    number = other.number;
    score = other.score;
    return *this;
}

// NOLINTNEXTLINE(performance-move-constructor-init): moving is copying
Card::Card(Card&& other) noexcept : Card(static_cast<const Card&>(other)) {}

Card& Card::operator=(Card&& other) noexcept { return *this = static_cast<const Card&>(other); }

std::int32_t Card::valueToNumber(std::string value) {
    if (value == "K") return 13;
    if (value == "Q") return 12;
    if (value == "J") return 11;
    if (value == "A") return 14;
    // strtol has the conversion rules wanted here and, unlike atoi, a
    // defined result on overflow, which is then clamped to 32 bits.
    errno = 0;
    const long parsed = std::strtol(value.c_str(), nullptr, 10);
    if (parsed > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (parsed < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(parsed);
}
