#pragma once

#include <vector>

#include "Card.hpp"
#include "catalog/Deals.hpp"

// The exact value of a two-card start against one opponent on the flop, as
// duotally, duowinners and duoworth print it.
//
// Interface (kept stable):
//   StartExpectation startExpectation(const Card& first, const Card& second);

// A start as two card indices, the first card first.
struct StartCards {
    int first;
    int second;
};

// The starts a start program takes, by the catalog's rules, in the order
// it deals them: first cards in deck order, each with its second cards in
// deck order.
std::vector<StartCards> programStarts(catalog::Program program);
//     first, second: two different deck cards, the start's card list being
//     "first,second" as those programs form it (the order does not change
//     the value: points add the two cards' scores either way).
//     Returns winChance, the exact chance that seat 1 holding the start wins
//     a flop deal outright (a tie goes to seat 2), mean, the expected value of
//     the percentage the program prints (100 * winChance), and sd, that
//     percentage's standard deviation over the countedDeals deals it counts.
//   The first call enumerates every flop deal once (well under a second on
//   a few threads); later calls read the stored result. Safe to call from
//   several threads.
namespace exact {

// A start's 1000 deals count 999: the percentage lags one deal.
inline constexpr int countedDeals = catalog::startCountedDeals;

struct StartExpectation {
    double winChance;  // 0 to 1
    double mean;       // percent
    double sd;         // percent, over countedDeals deals
};

StartExpectation startExpectation(const Card& first, const Card& second);

// A start as two card indices, the first card first.
struct StartCards {
    int first;
    int second;
};

// The starts a start program takes, by the catalog's rules, in the order
// it deals them: first cards in deck order, each with its second cards in
// deck order.
std::vector<StartCards> programStarts(catalog::Program program);

}  // namespace exact
