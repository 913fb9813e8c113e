#pragma once

#include "Card.hpp"
#include "catalog/Deals.hpp"

namespace lib {

// How easily a pair comes as one's first two cards: two cards are dealt from
// a freshly shuffled deck, again and again, until they pair with at least a
// given card score.

// The least card scores of twinodds' three batches (a score is the card's
// number in hundredths).
inline constexpr double anyPairThreshold = 0;                                // every pair, twos included
inline constexpr double highPairThreshold = catalog::highPairLeast / 100.0;  // J, Q, K or A
inline constexpr double acePairThreshold = catalog::acePairLeast / 100.0;    // aces only

// Whether the two cards have equal scores (the same value) and the first
// card's score is at least the threshold.
bool isPairAtLeast(const Card& first, const Card& second, double threshold);

// One trial: 100 divided by the number of deals until such a pair came.
double getPairPercentage(double threshold);

// The mean of `count` trials.
double getPairBatchPercentage(double count, double threshold);

}  // namespace lib
