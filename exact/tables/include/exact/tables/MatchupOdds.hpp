#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The odds of two to six hands against each other, how they are counted,
// and what a long count tells of its work: what the answer of versus
// carries and the matchups count.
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

}  // namespace exact
