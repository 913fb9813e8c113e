#pragma once

#include "exact/tables/Matchup.hpp"

// Hands of one given pair each, counted over the boards' numbers: every set
// of boards that differ only by the kinds of their cards is judged once,
// weighted by the boards that deal it, each hand by the numbers of its
// cards alone. Only the boards on which a hand can hold five cards of one
// kind or more, where its rank may come from that kind, are judged by their
// cards, and stand apart from the sets by numbers.
namespace exact::internal {

// Whether every hand of the matchup is one given pair.
bool handsFixed(const Matchup& matchup);

// The counts of every board the open cards complete, for a matchup whose
// hands are fixed and that can be played.
Tally fixedCounts(const Matchup& matchup);

// The exact odds of such a matchup: from fixedCounts, the odds a count of
// every board gives.
MatchupOdds fixedOdds(const Matchup& matchup);

}  // namespace exact::internal
