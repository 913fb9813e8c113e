#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "exact/laws/Choose.hpp"
#include "exact/laws/PairTally.hpp"

// The two full enumerations of two-player deals, under these rules or a
// variant of them. The values of wintally, handcensus and the start
// programs rest on them, and main's heads-up value where seat 1's two cards
// are not both listed; the tables of standard poker, the class table, one
// class, versus and main's other values walk deals of their own.
namespace exact::internal {

inline constexpr int pairCount = deckSize * (deckSize - 1) / 2;  // 1326 unordered pairs

// The index, 0 to 1325, of the unordered pair of two different cards: pairs
// with a smaller first card come first, a first card i having had (51 - i)
// partners above it.
constexpr int pairIndex(int a, int b) {
    if (a > b) std::swap(a, b);
    return a * (2 * deckSize - a - 1) / 2 + (b - a - 1);
}

// Flop deals of two players: every flop of three cards (one of each set of
// flops that differ only by a relabelling of the kinds, its counts carried
// to the others), and with it every
// ordered deal of two disjoint hole pairs from the 49 cards left.
struct FlopCounts {
    PairTally tally;  // five-card hands: each flop's 1176 pairs
    // Per unordered pair held by seat 1: the deals (flop, seat 2's pair) in
    // which seat 1's points are strictly higher, out of dealsPerStart.
    std::array<std::int64_t, pairCount> wins{};
};
inline constexpr std::int64_t dealsPerStart = std::int64_t{50 * 49 * 48 / 6} * (47 * 46 / 2);

FlopCounts enumerateFlops(RuleSet rules = RuleSet::These);
// The deals of one flop, added to the counts.
void addFlop(CardMask flop, RuleSet rules, FlopCounts& counts);
// The deals of a flop whose kinds fall as boardWeight asks, and of every
// flop that relabelling its kinds gives.
void addFlopSet(CardMask flop, RuleSet rules, FlopCounts& counts);

// Full deals of two players: every board of five cards (one of each set of
// boards that differ only by a relabelling of the kinds, weighted by their
// number), and every ordered deal of two disjoint hole pairs from the 47
// cards left.
PairTally enumerateBoards(RuleSet rules = RuleSet::These);
// The deals of one board, added `weight` times.
void addBoard(CardMask board, RuleSet rules, std::int64_t weight, PairTally& tally);
// How many boards relabelling the kinds gives when the board's kinds, as
// 13-bit numbers, fall from C to H (the one board of its set enumerated);
// 0 for any other board.
std::int64_t boardWeight(CardMask board);

// The two enumerations under each set of rules, each run once on first use
// and kept.
const FlopCounts& flopCounts(RuleSet rules = RuleSet::These);
const PairTally& boardTally(RuleSet rules = RuleSet::These);

}  // namespace exact::internal
