#pragma once

#include <cstdint>
#include <string>

#include "exact/judges/Showdown.hpp"

// One start class against one random hand over every full board, without
// the other 168. Boards with the same numbers whose kind of three or more
// (if any) holds the same numbers share every count: each such set of
// boards is counted once, from the numbers up, with the number of boards it
// stands for; beside it the other hand is counted by the numbers of its two
// cards, corrected only for the pairs that can make five of the kind.
namespace exact::internal {

struct StartCounts {
    std::int64_t deals = 0;
    std::int64_t wins = 0;  // the class's hand holds the higher value
    std::int64_t ties = 0;
};

// The counts summed over the class's pairs ("AA", "AKs", "AKo"), as the
// class table has them.
StartCounts oneClassAgainstAny(RuleSet game, const std::string& name);

}  // namespace exact::internal
