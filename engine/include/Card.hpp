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

private:
    // Makes `to` equal to `from`. Every copy of a card writes its texts with
    // this.
    static void writeText(std::string& to, const std::string& from);
};

// Card's one writer, defined here, inline: a deal writes about a hundred
// cards over the cards a table already holds, nearly all of them with texts
// of the lengths those have.
//
// A text of one to three characters over one of the same length is written
// in place, character by character; any other text is assigned. All the
// characters, and where they go, are read before any is written: a written
// character could otherwise be the text's own length or pointer as far as
// the compiler knows, to be read again after every store.
inline void Card::writeText(std::string& to, const std::string& from) {
    const std::size_t size = from.size();
    if (to.size() != size || size - 1 > 2) {
        to = from;
        return;
    }
    // The first, the middle and the last character are all of a text of one
    // to three, without a branch on its length.
    const char* const source = from.data();
    const char first = source[0];
    const char middle = source[size / 2];
    const char last = source[size - 1];
    char* const target = to.data();
    target[0] = first;
    target[size / 2] = middle;
    target[size - 1] = last;
}

inline Card& Card::operator=(const Card& other) {
    writeText(code, other.code);
    writeText(kind, other.kind);
    writeText(value, other.value);
    number = other.number;
    score = other.score;
    return *this;
}

inline Card& Card::operator=(Card&& other) noexcept { return *this = static_cast<const Card&>(other); }
