#pragma once

#include <ostream>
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

void printHeadsUp(const std::string& cardList, std::ostream& out);

}  // namespace exact
