#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exact/HandJudge.hpp"

// The hands exactodds versus takes: two cards, a start class, a range of
// classes, or any two cards.
//
// Cards are written either as rank and suit, "As" "Kd" "Th" "2c" (ranks
// 23456789TJQKA, the ten also 10; suits s h d c), or in the programs' own
// codes, kind then value, "SA" "DK" "H10" "C2"; commas and blanks between
// cards are allowed. A hand is two such cards ("AsKs", "SA,SK"), a class
// ("AKs" both cards of one suit, "AKo" of two, "AK" either, "TT" a pair),
// a class with + (TT+: TT and every higher pair; A2s+: A2s up to AKs), a
// list of those ("KQo,QJs", "AsKs,AsQs"), or "random".
namespace exact::internal {

struct CardsRead {
    std::vector<int> cards;  // card indices, in the order written
    std::string error;       // why the text is no list of cards
};

CardsRead readCards(std::string_view text);

struct HoleRange {
    std::string text;  // as written
    bool random = false;
    std::vector<std::pair<int, int>> pairs;  // the pairs of cards it holds, lower card first, each once
};

struct RangeRead {
    HoleRange range;
    std::string error;
};

RangeRead readRange(std::string_view text);

// A card's name as rank and suit: "As", "Td".
std::string cardName(int card);

}  // namespace exact::internal
