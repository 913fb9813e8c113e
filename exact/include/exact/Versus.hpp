#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exact/Showdown.hpp"

// Two to six hands, classes or ranges against each other over every deal of
// the open cards, or a Monte Carlo estimate of it: what exactodds versus
// answers, read from the texts typed.
namespace exact {

// What a long question tells of its work, on the calling thread, a few
// times a second while it runs: the task ("10000000 random deals"), the
// work done and the whole; done equal to total when the work has ended.
using WorkReport = std::function<void(const std::string& task, double done, double total)>;

// By default every deal is counted where that takes at most exactLimit
// steps (the boards walked, suits no hand tells apart taken as one, times
// the pairs judged and combined on each), and otherwise sampledDeals random
// deals estimate the odds.
inline constexpr std::int64_t exactLimit = 300000000;
inline constexpr std::int64_t sampledDeals = 10000000;

enum class Counting {
    Automatic,  // exact up to exactLimit steps, otherwise an estimate
    Exact,      // every deal counted, whatever it costs
    Estimate,   // a Monte Carlo estimate, whatever the number of deals
};

struct SeatOdds {
    double win;           // percent of the deals the hand takes the whole pot
    double tie;           // percent of the deals it holds the highest value with another hand
    double equity;        // its mean share of the pot, in percent
    double error;         // the estimate's standard error of the equity, in percent (0 when exact)
    double winError = 0;  // and of the win and the tie
    double tieError = 0;
};

struct MatchupOdds {
    bool exact;
    std::int64_t deals;  // counted, or sampled
    std::vector<SeatOdds> seats;
};

struct VersusQuestion {
    RuleSet game = RuleSet::These;
    std::vector<std::string> hands;  // as typed, in seat order
    std::string board;               // card lists, as typed
    std::string dead;
    int cards = 7;  // of each hand: 7 (a board of five) or 5 (a board of three)
    Counting counting = Counting::Automatic;
    std::int64_t deals = sampledDeals;  // of an estimate
    std::optional<std::uint64_t> seed;  // of an estimate's draws: the same seed, the same estimate
};

struct VersusAnswer {
    // What keeps the question from an answer, in one line, or empty: the
    // board's or the dead cards' list unread (boardError, deadError), a
    // hand no range names, cards given twice, no deal left.
    std::string boardError;
    std::string deadError;
    std::string error;
    std::vector<std::string> hands;  // as typed
    std::string board;               // the cards as rank and suit, "Td7c2h", or "none"
    std::string dead;
    MatchupOdds odds{};
};

// The answer; `report` is told of a long question's work, and of its end
// (done equal to total) before the answer returns.
VersusAnswer versus(const VersusQuestion& question, const WorkReport& report = {});

}  // namespace exact
