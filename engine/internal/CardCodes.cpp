/*
 * Turns a card code into its deck position by looking up kind and value separately, giving -1 when
 * either is unknown.
 */
#include "CardCodes.hpp"

#include <algorithm>

namespace holdem::internal {

namespace {

constexpr auto deckValueOfLetter = indexByLetter(deckValueTexts);

// The index of a value text in deckValueTexts, or -1.
int valueIndexOf(std::string_view value) {
    if (value.size() == 1) return deckValueOfLetter[static_cast<unsigned char>(value[0])];
    const auto found = std::find(deckValueTexts.begin(), deckValueTexts.end(), value);
    return found == deckValueTexts.end() ? -1 : static_cast<int>(found - deckValueTexts.begin());
}

}  // namespace

int positionOfCode(std::string_view code) {
    // Keeps code[0] valid for an empty list piece, and the value text non-empty.
    if (code.size() < 2) return -1;
    const int kind = deckKindOfLetter[static_cast<unsigned char>(code[0])];
    const int value = valueIndexOf(code.substr(1));
    if (kind < 0 || value < 0) return -1;
    // Kind-major, as the deck is built: "S6" is kind 2, value 4, so 2 * 13 + 4 = 30.
    return kind * static_cast<int>(deckValueTexts.size()) + value;
}

}  // namespace holdem::internal
