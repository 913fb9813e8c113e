/*
 * Joins card codes with commas, and tells a card code by its having a position that is not
 * negative.
 */
#include "CardList.hpp"

#include "CardCodes.hpp"

bool isCardCode(std::string_view piece) { return holdem::internal::positionOfCode(piece) >= 0; }

std::string cardListOf(std::span<const std::string_view> codes) {
    std::string list;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // No codes give an empty text, one code no comma.
        if (i > 0) list += ',';
        list += codes[i];
    }
    return list;
}

std::string cardListOf(std::initializer_list<std::string_view> codes) {
    return cardListOf(std::span<const std::string_view>(codes.begin(), codes.size()));
}
