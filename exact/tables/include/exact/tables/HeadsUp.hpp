#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "catalog/Deals.hpp"

// main's three results for one card list: seat 1's chance of winning on the
// flop against one, two and four opponents, as a run of 3000 deals (2999
// counted) would estimate it. Exact where the cards left open allow an
// enumeration of at most a few ten million deals, or where only seat 1's
// cards are listed and three play; with only seat 1's cards listed and five
// playing, an estimate that takes every flop, seats 2 and 3 at random and
// counts seats 4 and 5 over all their pairs, until its standard error is
// that of 10^7 random deals; otherwise a reference estimate from 10^7
// random deals with its standard error.
namespace exact {

struct TableValue {
    int players;
    double chance;  // seat 1's chance of winning outright, 0 to 1
    bool exact;
    double error;                 // the estimate's standard error (0 when exact)
    std::int64_t deals = 0;       // the random deals of an estimate
    bool lastTwoCounted = false;  // an estimate that counts the last two seats' pairs over every flop
};

inline constexpr int referenceDeals = 10000000;
inline constexpr int mainCountedDeals = catalog::mainCountedDeals;

// The cards a card list puts on top of the deck, the first dealt first:
// seat 1's two cards, then seat 2's, and so on, then the flop.
std::vector<int> listedCards(const std::string& cardList);

TableValue tableValue(const std::vector<int>& listed, int players);
// main's three: two, three and five players, with only seat 1's cards
// listed from one sweep of the flops.
std::array<TableValue, 3> tableValues(const std::vector<int>& listed);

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

// Seat 1's cards x and y beside a flop, every other card open: the pairs
// the other seats can hold whose points are below seat 1's, and the deals
// of two more seats both below.
struct PairsBelow {
    std::int64_t count = 0;
    std::array<std::int64_t, 52> perCard{};        // of them, those holding each card
    std::array<std::uint64_t, 52> partners{};      // the cards each one is below with, bit i for card i
    std::vector<int> left;                         // the cards left for the other seats
    std::int64_t squareSum = 0;                    // of perCard over the cards left
    std::array<std::int64_t, 52> partnerWeight{};  // per card, the perCard of its partners summed

    PairsBelow(int x, int y, std::uint64_t flop);

    bool below(int a, int b) const { return ((partners[static_cast<std::size_t>(a)] >> b) & 1) != 0; }

    // Ordered deals of two disjoint pairs, both below, from the cards left.
    std::int64_t twoBelow() const { return count * count - squareSum + count; }

    // The same from the cards left but four: the pairs holding one of them
    // go, those holding two were taken off twice.
    std::int64_t twoBelowWithout(const std::array<int, 4>& cards) const;
};

}  // namespace exact
