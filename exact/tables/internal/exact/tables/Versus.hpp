#pragma once

#include <cstddef>
#include <string>

#include "exact/tables/Matchup.hpp"
#include "exact/tables/MatchupOdds.hpp"

// Two to six hands against each other over the open cards: every deal
// counted, one board at a time, where that takes at most exactLimit steps
// (the boards walked times the work of each), otherwise a Monte Carlo
// estimate from the matchup's deals (--exact and --estimate choose).
// A range's pairs are dealt with chances in proportion to their shares
// (equal without weights), as far as the other hands leave them: a deal of
// pairs counts with the product of its pairs' shares.
namespace exact::internal {

// What is wrong with the matchup, in one line: a card given twice, more
// than five board cards, a hand its range cannot be dealt, no deal of the
// hands and the board from the cards left. Empty when it can be played.
// Decided in a bounded time, whatever the ranges and their order.
std::string matchupError(const Matchup& matchup);

// The odds of a matchup that can be played; a long question tells `report`
// of its work. Counting::Exact gives no deal (deals 0) where the deals
// would not fit 63 bits.
MatchupOdds matchupOdds(const Matchup& matchup, const WorkReport& report = {});
// The Monte Carlo estimate, whatever the number of deals. Two ranges or
// more draw one of the deals of their pairs from a list of them where
// there are at most `mostListed`; otherwise each its pair in turn, the
// deal weighted by the choices it had.
MatchupOdds sampledOdds(const Matchup& matchup, std::size_t mostListed = listedDeals);

}  // namespace exact::internal
