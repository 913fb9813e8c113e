#pragma once

#include <cstdint>
#include <string>

#include "exact/Showdown.hpp"

// One start class against one random hand over every full board, without
// the other 168: on each board (one of each set that differs only by a
// relabelling of the kinds, weighted by their number) the other hand is
// counted by the kinds of its two cards, each kind of pair judged once.
namespace exact::internal {

struct StartCounts {
    std::int64_t deals = 0;
    std::int64_t wins = 0;  // the class's hand holds the higher value
    std::int64_t ties = 0;
};

// The counts summed over the class's pairs ("AA", "AKs", "AKo"), as the
// class table has them.
StartCounts oneClassAgainstAny(Game game, const std::string& name);

}  // namespace exact::internal
