#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exact/judges/HandJudge.hpp"
#include "exact/judges/StandardJudge.hpp"

// The two games a showdown can be judged by: these rules (the points of the
// rank and the hole cards; equal points go to the later seat) and standard
// poker (the best five cards; equal hands split the pot).
namespace exact {

// A seat's hand as one integer: the higher wins, equal ones tie.
inline std::uint32_t seatValue(RuleSet game, CardMask community, int first, int second) {
    const CardMask hand = community | cardBit(first) | cardBit(second);
    if (game == RuleSet::Standard) return standard::handValue(hand);
    return static_cast<std::uint32_t>(pointOrder(judge(hand, game), numberOf(first), numberOf(second)));
}

// A start's class: "AA", "AKs" (both cards of one kind) or "AKo"; the ten
// is T.
std::string classOf(int first, int second);

}  // namespace exact
