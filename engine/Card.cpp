#include "Card.hpp"

#include <cstdlib>
#include <limits>

Card::Card(std::string cardCode)
    : code(std::move(cardCode)),
      kind(this->code.substr(0, 1)),
      value(this->code.size() > 1 ? this->code.substr(1) : std::string()),
      number(valueToNumber(value)),
      score(static_cast<double>(number) * 0.01) {}

namespace {

// A copy of a card text, for new cards only: a second writer beside the
// one in Card.hpp, kept because it saves about 5 % of twinodds'
// instructions per deck against plain copies of the texts
// (bench/instruction_counts.sh; each of its deals copies the 52 deck cards
// into a new Deck). A text of one to three characters is copied
// with its length known at the copy, a few stores, where copying a text of
// any length calls a general copy of characters.
[[gnu::always_inline]] inline std::string copyOfText(const std::string& text) {
    switch (text.size()) {
        case 1: return std::string(text.data(), 1);
        case 2: return std::string(text.data(), 2);
        case 3: return std::string(text.data(), 3);
        default: return text;
    }
}

}  // namespace

Card::Card(const Card& other)
    : code(copyOfText(other.code)),
      kind(copyOfText(other.kind)),
      value(copyOfText(other.value)),
      number(other.number),
      score(other.score) {
    // All of Card's members: one added to Card stops the compile here until
    // it is copied above too.
    [[maybe_unused]] const auto& [otherCode, otherKind, otherValue, otherNumber, otherScore] = other;
}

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
