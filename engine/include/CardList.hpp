#pragma once

// The card list: card codes separated by commas, without blanks, e.g.
// "S6,DA". A deck takes from it the pieces that are exactly a deck card's
// code and ignores every other piece.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Whether `piece` is exactly the code of a deck card: a kind C, D, S or H,
// then a value 2 to 10, J, Q, K or A.
bool isCardCode(std::string_view piece);

// Calls visit(piece) for every piece of the card list, in order: the list
// split at every comma, so that "S6,,DA," has the pieces "S6", "", "DA" and
// "". The empty list has none.
template <typename Visit>
void forEachCardListPiece(std::string_view cardList, Visit visit) {
    if (cardList.empty()) return;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = cardList.find(',', begin);
        if (comma == std::string_view::npos) {
            visit(cardList.substr(begin));
            return;
        }
        visit(cardList.substr(begin, comma - begin));
        begin = comma + 1;
    }
}

// The card list of these codes in this order: "S6,DA" for S6 and DA.
std::string cardListOf(std::span<const std::string_view> codes);
std::string cardListOf(std::initializer_list<std::string_view> codes);
