#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "HandRanges.hpp"
#include "exact/Commands.hpp"
#include "exact/Showdown.hpp"

// Two to six hands against each other over the open cards: every deal
// counted where there are at most exactLimit of them, otherwise a Monte
// Carlo estimate from sampledDeals random deals. A range's pairs are dealt
// with chances in proportion to their shares (equal without weights), as
// far as the other hands leave them: a deal of pairs counts with the
// product of its pairs' shares.
namespace exact::internal {

inline constexpr std::int64_t exactLimit = 300000000;
inline constexpr std::int64_t sampledDeals = 10000000;
inline constexpr std::size_t listedDeals = 200000;

struct Matchup {
    Game game = Game::These;
    std::vector<HoleRange> hands;  // in seat order
    std::vector<int> board;
    std::vector<int> dead;
};

struct SeatOdds {
    double win;     // percent of the deals the hand takes the whole pot
    double tie;     // percent of the deals it holds the highest value with another hand
    double equity;  // its mean share of the pot, in percent
    double error;   // the estimate's standard error of the equity, in percent (0 when exact)
};

struct MatchupOdds {
    bool exact;
    std::int64_t deals;  // counted, or sampled
    std::vector<SeatOdds> seats;
};

// What is wrong with the matchup, in one line: a card given twice, more
// than five board cards, a hand its range cannot be dealt, no deal of the
// hands and the board from the cards left. Empty when it can be played.
// Decided in a bounded time, whatever the ranges and their order.
std::string matchupError(const Matchup& matchup);

// The odds of a matchup that can be played; a long question tells `report`
// of its work.
MatchupOdds matchupOdds(const Matchup& matchup, const WorkReport& report = {});
// The Monte Carlo estimate, whatever the number of deals. Two ranges or
// more draw one of the deals of their pairs from a list of them where
// there are at most `mostListed`; otherwise each its pair in turn, the
// deal weighted by the choices it had.
MatchupOdds sampledOdds(const Matchup& matchup, std::size_t mostListed = listedDeals);

// The odds as versus prints them; `report` is told of the work, and of its
// end (done equal to total) before the first line. Empty, or what kept the
// odds from being given, in one line: no deal drawn, where the ranges leave
// so few deals that a draw of their pairs in turn never met one.
std::string printMatchup(const Matchup& matchup, std::ostream& out, const WorkReport& report = {});

}  // namespace exact::internal
