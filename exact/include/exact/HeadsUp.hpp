#pragma once

#include <ostream>
#include <random>
#include <string>
#include <vector>

// main's three results for one card list: seat 1's chance of winning on the
// flop against one, two and four opponents, as a run of 3000 deals (2999
// counted) would estimate it. Exact where the cards left open allow an
// enumeration of at most a few ten million deals, otherwise a reference
// estimate from 10^7 random deals with its standard error.
namespace exact {

struct TableValue {
    int players;
    double chance;  // seat 1's chance of winning outright, 0 to 1
    bool exact;
    double error;  // the estimate's standard error (0 when exact)
};

inline constexpr int referenceDeals = 10000000;
inline constexpr int mainCountedDeals = 2999;

// The cards a card list puts on top of the deck, the first dealt first:
// seat 1's two cards, then seat 2's, and so on, then the flop.
std::vector<int> listedCards(const std::string& cardList);

TableValue tableValue(const std::vector<int>& listed, int players);

// Gives each open position of `cards` (a deal by dealing position) a card
// of `left`, which holds the cards not placed and is reordered: every
// position a card that no other takes, each set of cards alike likely.
void drawOpenCards(std::vector<int>& cards, std::vector<int>& left, const std::vector<int>& positions,
                   std::mt19937_64& generator);

// Where a deal of `players` seats puts the listed cards, e.g. "seat 1 DQ
// CA, seat 2 D3 C2, flop C9 SK HK": "random" where the deck decides, "the
// rest random" after the last listed card, and the listed cards beyond
// the deal's as "not dealt".
std::string dealLayout(const std::vector<int>& listed, int players);

// The card list's layout at each table size, then the three values.
void printHeadsUp(const std::string& cardList, std::ostream& out);

}  // namespace exact
