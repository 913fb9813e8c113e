#pragma once

// Hands of deck cards judged twice: by the deal's deck-position judge and by
// Score::calculate over the same cards.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "DeckTexts.hpp"
#include "Score.hpp"
#include "ScoreInternal.hpp"

// The hand at `positions`, its first two cards the player's, through both
// judges; returns the hand name, after expecting the same name and points
// bit for bit from both.
class BothJudges {
public:
    const std::string& judge(const holdem::internal::DeckPosition* positions, std::size_t count) {
        const auto& deck = holdem::internal::deckCards();
        byCards_.playerCards.assign({deck[positions[0]], deck[positions[1]]});
        byCards_.cards.clear();
        for (std::size_t i = 0; i < count; ++i) byCards_.cards.push_back(deck[positions[i]]);
        byCards_.calculate();
        holdem::internal::judgeDeckHand(byPositions_, positions, count);
        if (byPositions_.handName != byCards_.handName ||
            std::bit_cast<std::uint64_t>(byPositions_.points) != std::bit_cast<std::uint64_t>(byCards_.points)) {
            if (++mismatches_ <= 5) {
                std::string codes;
                for (const auto& card : byCards_.cards) codes += card.code + " ";
                ADD_FAILURE() << codes << ": by positions " << byPositions_.handName << " " << byPositions_.points
                              << ", by cards " << byCards_.handName << " " << byCards_.points;
            }
        }
        return byPositions_.handName;
    }

    int mismatches() const { return mismatches_; }
    // The cards of the hand judged last.
    const std::vector<Card>& cards() const { return byCards_.cards; }

private:
    Score byCards_;
    Score byPositions_;
    int mismatches_ = 0;
};

// Every combination of `count` of the 52 positions in increasing order, in
// lexicographic order, handed to `visit`.
template <typename Visit>
void forEachCombination(std::size_t count, Visit visit) {
    std::vector<holdem::internal::DeckPosition> positions(count);
    for (std::size_t i = 0; i < count; ++i) positions[i] = static_cast<holdem::internal::DeckPosition>(i);
    const std::size_t deck = holdem::internal::deckSize;
    while (true) {
        visit(positions.data());
        // The last position that can still move up, and everything after it
        // right behind it.
        std::size_t i = count;
        while (i > 0 && positions[i - 1] == deck - count + i - 1) --i;
        if (i == 0) return;
        ++positions[i - 1];
        for (std::size_t j = i; j < count; ++j)
            positions[j] = static_cast<holdem::internal::DeckPosition>(positions[j - 1] + 1);
    }
}
