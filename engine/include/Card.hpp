#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Only the engine uses these, inline where Card and the deck write a card's
// texts: internal, though in a public header.
namespace holdem::internal {

// The six characters of a card whose texts have a deck card's lengths (a
// kind of one character, a value of one or two, a code of both): all the
// characters it has.
struct ShortTexts {
    char kind;
    char valueFirst;
    char valueLast;
    char codeFirst;
    char codeSecond;
    char codeLast;
};

// Stores `characters` in place into texts of those lengths whose value's
// last character is at `last` (0 or 1). The two writers of a card's texts
// read every character before calling this: a written character could
// otherwise be a text's own length or pointer as far as the compiler knows,
// to be read again after every store.
inline void storeShortTexts(std::string& code, std::string& kind, std::string& value, ShortTexts characters,
                            std::size_t last) {
    char* const codeText = code.data();
    char* const valueText = value.data();
    char* const kindText = kind.data();
    kindText[0] = characters.kind;
    valueText[0] = characters.valueFirst;
    valueText[last] = characters.valueLast;
    codeText[0] = characters.codeFirst;
    codeText[1] = characters.codeSecond;
    codeText[last + 1] = characters.codeLast;
}

}  // namespace holdem::internal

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

private:
    // Whether this card's texts have the lengths of `other`'s, and those are
    // the lengths of a deck card's: a kind of one character, a value of one
    // or two, a code of both.
    bool sameShortShape(const Card& other) const;
};

// Card's writer of texts over texts, defined here, inline: a deal writes
// about a hundred cards over the cards a table already holds, and dealing
// from a deck moves every card below up one place, nearly all over a card
// with texts of the same lengths. Against plain assignments of the texts it
// saves about 15 % of twinodds' instructions per deck and 6 % of
// handcensus' (bench/instruction_counts.sh).
//
// Texts of a deck card's lengths over texts of the same lengths are written
// in place, all six characters read first; any other texts are assigned.
inline bool Card::sameShortShape(const Card& other) const {
    const std::size_t valueSize = other.value.size();
    // One test instead of six branches: `|` on purpose; each term is zero
    // when its lengths agree.
    return ((kind.size() ^ 1) | (other.kind.size() ^ 1) | (value.size() ^ valueSize) |
            ((valueSize - 1) & ~std::size_t{1}) | (code.size() ^ other.code.size()) |
            (other.code.size() ^ (valueSize + 1))) == 0;
}

inline Card& Card::operator=(const Card& other) {
    // All of Card's members: one added to Card stops the compile here until
    // it is assigned below too.
    const auto& [otherCode, otherKind, otherValue, otherNumber, otherScore] = other;
    if (sameShortShape(other)) {
        const std::size_t last = otherValue.size() - 1;
        holdem::internal::storeShortTexts(
            code, kind, value,
            {otherKind[0], otherValue[0], otherValue[last], otherCode[0], otherCode[1], otherCode[last + 1]}, last);
    } else {
        code = otherCode;
        kind = otherKind;
        value = otherValue;
    }
    number = otherNumber;
    score = otherScore;
    return *this;
}

inline Card& Card::operator=(Card&& other) noexcept { return *this = static_cast<const Card&>(other); }
