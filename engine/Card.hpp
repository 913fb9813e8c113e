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
