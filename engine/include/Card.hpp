#pragma once

#include <cstdint>
#include <string>

// One playing card, built from its card code: a kind letter ("C", "D", "S",
// "H") followed by a value text ("2" to "10", "J", "Q", "K", "A").
class Card {
public:
    std::string code;
    std::string kind;
    std::string value;
    std::int32_t number;  // 2 to 14; the ace is high only
    double score;         // number * 0.01

    explicit Card(std::string code);

    // Copying copies all five fields; moving a card copies it too, so the
    // source keeps its texts.
    Card(const Card& other);
    Card(Card&& other) noexcept;
    Card& operator=(const Card& other);
    Card& operator=(Card&& other) noexcept;
    ~Card() = default;

    // "K" 13, "Q" 12, "J" 11, "A" 14; any other text is read as a decimal
    // integer (leading blanks, optional sign, digits up to the first
    // non-digit; 0 when there are none), clamped to 32 bits.
    static std::int32_t valueToNumber(std::string value);
};

// Card's writer, defined here, inline: a deal writes about a hundred cards
// over the cards a table already holds, and dealing from a deck moves every
// card below up one place. Plain assignments of the texts: a writer that
// stored a deck card's six characters in place was 8 % slower for
// handcensus in paired runs (9 pairs).
inline Card& Card::operator=(const Card& other) {
    // All of Card's members: one added to Card stops the compile here until
    // it is assigned below too.
    const auto& [otherCode, otherKind, otherValue, otherNumber, otherScore] = other;
    code = otherCode;
    kind = otherKind;
    value = otherValue;
    number = otherNumber;
    score = otherScore;
    return *this;
}

inline Card& Card::operator=(Card&& other) noexcept { return *this = static_cast<const Card&>(other); }
