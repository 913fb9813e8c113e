#include "Card.hpp"

#include <cstdlib>
#include <limits>

Card::Card(std::string code)
    : code(std::move(code)),
      kind(this->code.substr(0, 1)),
      value(this->code.size() > 1 ? this->code.substr(1) : std::string()),
      number(valueToNumber(value)),
      score(static_cast<double>(number) * 0.01) {}

// The texts start empty and are written as every copy writes them.
Card::Card(const Card& other) : number(0), score(0) { *this = other; }

// NOLINTNEXTLINE(performance-move-constructor-init): moving is copying
Card::Card(Card&& other) noexcept : Card(static_cast<const Card&>(other)) {}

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
