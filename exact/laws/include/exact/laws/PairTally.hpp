#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "exact/judges/HandJudge.hpp"

// Counts over the hole pairs that can join one set of community cards: how
// many pairs judge to each rank, and how many ordered deals of two disjoint
// pairs (seat 1's, seat 2's) have both hands of a rank, or both at most a
// rank. Sums over community sets with weights, in integers, so that the
// order of the sums never changes a result.
namespace exact {

struct JudgedPair {
    int first;   // card index
    int second;  // card index
    int rank;
};

struct PairTally {
    std::array<std::int64_t, rankCount + 1> pairs{};       // pairs of each rank
    std::array<std::int64_t, rankCount + 1> bothSame{};    // ordered disjoint deals, both hands that rank
    std::array<std::int64_t, rankCount + 1> bothAtMost{};  // ordered disjoint deals, both hands at most that rank

    // Adds the pairs judged over one community set, `weight` times.
    void add(const std::vector<JudgedPair>& judged, std::int64_t weight);
    void add(const PairTally& other);
};

}  // namespace exact
