/*
 * Names a standard poker category, numbered from 0 (HighCard) to 8 (StraightFlush); the index must
 * stay in that range.
 */
#include "exact/StandardJudge.hpp"

namespace exact::standard {

namespace {

constexpr std::string_view categoryNames[] = {"HighCard", "OnePair",   "TwoPair",     "ThreeOfAKind", "Straight",
                                              "Flush",    "FullHouse", "FourOfAKind", "StraightFlush"};

}  // namespace

std::string_view categoryName(int category) { return categoryNames[category]; }

}  // namespace exact::standard
