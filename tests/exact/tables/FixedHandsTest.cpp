// Hands of one pair each, counted by the boards' numbers, against a plain
// count of every board by the full judges; and the judge's rank by numbers
// against the judge on every set of numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "exact/judges/HandJudge.hpp"
#include "exact/judges/Showdown.hpp"
#include "exact/tables/FixedHands.hpp"
#include "exact/tables/Versus.hpp"

namespace {

using exact::CardMask;
using exact::RuleSet;
using exact::internal::Matchup;
using exact::internal::Tally;

Matchup matchupOf(RuleSet game, int cards, const std::vector<std::string>& hands, const std::string& board,
                  const std::string& dead) {
    Matchup matchup;
    matchup.game = game;
    matchup.cards = cards;
    for (const auto& hand : hands) matchup.hands.push_back(exact::internal::readRange(hand).range);
    matchup.board = exact::internal::readCards(board).cards;
    matchup.dead = exact::internal::readCards(dead).cards;
    return matchup;
}

// Every board the open cards complete, one at a time, each hand judged by
// seatValue: the highest value held by how many hands, the pot to the last
// of them.
Tally everyBoard(const Matchup& matchup) {
    CardMask board = 0;
    for (const int card : matchup.board) board |= exact::cardBit(card);
    CardMask used = board;
    for (const int card : matchup.dead) used |= exact::cardBit(card);
    for (const auto& hand : matchup.hands)
        used |= exact::cardBit(hand.pairs[0].first) | exact::cardBit(hand.pairs[0].second);
    const std::size_t hands = matchup.hands.size();
    Tally counts;
    const auto showdown = [&](CardMask full) {
        std::vector<std::uint32_t> values;
        for (const auto& hand : matchup.hands)
            values.push_back(exact::seatValue(matchup.game, full, hand.pairs[0].first, hand.pairs[0].second));
        const std::uint32_t best = *std::max_element(values.begin(), values.end());
        const auto holders = static_cast<std::size_t>(std::count(values.begin(), values.end(), best));
        ++counts.deals;
        for (std::size_t i = 0; i < hands; ++i) {
            if (values[i] == best) ++counts.held[i][holders];
        }
        std::size_t last = hands - 1;
        while (values[last] != best) --last;
        ++counts.taken[last];
    };
    const int size = matchup.cards - 2;
    const auto boards = [&](const auto& self, CardMask full, int from) -> void {
        if (std::popcount(full) == size) return showdown(full);
        for (int card = from; card < exact::deckSize; ++card) {
            if ((used & exact::cardBit(card)) == 0) self(self, full | exact::cardBit(card), card + 1);
        }
    };
    boards(boards, board, 0);
    return counts;
}

TEST(FixedHands, CountedByNumbersAsEveryBoardCountsThem) {
    struct Case {
        int cards;
        std::vector<std::string> hands;
        std::string board;
        std::string dead;
    };
    const std::vector<Case> cases = {
        // Each hand one card of the two kinds both hold.
        {7, {"AsAh", "KsKh"}, "", ""},
        // Flush draws both ways, of two kinds and of one.
        {7, {"AsKs", "QhJh"}, "", ""},
        {7, {"AsKs", "QsJs"}, "", ""},
        // The same numbers: ties, and the later seat's pots.
        {7, {"AsKs", "AhKh"}, "", ""},
        {7, {"AsKd", "7h2c"}, "", "QsJh"},
        {7, {"AsAh", "KdKc", "QhQs"}, "", ""},
        {7, {"AsKs", "QdQc", "JhTh", "9s9d", "7c6c", "2h2d"}, "", ""},
        // Flops and turns: a flush made, drawn, or out of reach.
        {7, {"AsKs", "QdQc"}, "2s7s9h", ""},
        {7, {"AsKs", "QdQc", "7h7c"}, "Qs7s2d", "Ah"},
        {7, {"AhKd", "QsQc", "9h8h"}, "2h5hJc", "3h"},
        {7, {"AcKd", "7h2c"}, "5c9cTdKc", ""},
        // Four of one kind on the board: the kind's ace makes a flush on
        // every river; two of it, seven cards of the kind, under these
        // rules no flush without a run.
        {7, {"AhKd", "QsQc"}, "2h5h9hJh", ""},
        {7, {"AhKh", "QsQc", "Th8c"}, "2h5h9hJh", "Qh"},
        // A full board: a flush on it, and one a hand's card beats.
        {7, {"AcQd", "3c3d"}, "2c7c9cJcKc", ""},
        {7, {"AcQd", "3c3d", "KdKs"}, "2c7c9cJc4h", ""},
        // Five cards: the flop is the whole board.
        {5, {"AsAh", "KsKh"}, "", ""},
        {5, {"AsKs", "QsJs", "9h9d"}, "", ""},
        {5, {"AsKs", "QdQc", "JhTh", "9s9d", "7c6c", "2h2d"}, "", ""},
        {5, {"AhKh", "2c2d"}, "Qh", "5h"},
        {5, {"AhKh", "2c2d"}, "Qh9h", ""},
        {5, {"AhKh", "2c2d"}, "Qh9hTh", ""},
    };
    for (const RuleSet game : {RuleSet::These, RuleSet::Standard}) {
        for (const auto& [cards, hands, board, dead] : cases) {
            const Matchup matchup = matchupOf(game, cards, hands, board, dead);
            ASSERT_TRUE(exact::internal::handsFixed(matchup));
            ASSERT_EQ(exact::internal::matchupError(matchup), "");
            std::string label = std::string(exact::ruleSetTitle(game)) + ", " + std::to_string(cards) + " cards:";
            for (const auto& hand : hands) label += " " + hand;
            SCOPED_TRACE(label + " board " + board + " dead " + dead);
            const Tally counted = exact::internal::fixedCounts(matchup);
            const Tally plain = everyBoard(matchup);
            EXPECT_EQ(counted.deals, plain.deals);
            EXPECT_EQ(counted.held, plain.held);
            EXPECT_EQ(counted.taken, plain.taken);
        }
    }
}

// Every set of up to seven cards' numbers, at most four of a number, dealt
// to the kinds two ways that leave no kind five cards: in turn, number by
// number, and each card to the first kind with fewer than four that lacks
// its number. The judge's rank is the rank of the numbers, under every set
// of rules.
TEST(FixedHands, TheRankByNumbersIsTheJudgesWithoutAKindOfFive) {
    std::array<int, exact::numbersPerKind> copies{};
    int sets = 0;
    const auto judgeEach = [&]() {
        ++sets;
        exact::NumberCounts counts{};
        CardMask spread = 0;
        CardMask packed = 0;
        int dealt = 0;
        for (int number = 0; number < exact::numbersPerKind; ++number) {
            const int held = copies[static_cast<std::size_t>(number)];
            const CardMask bit = CardMask{1} << number;
            if (held >= 1) counts.once |= bit;
            if (held >= 2) counts.twice |= bit;
            if (held >= 3) counts.thrice |= bit;
            if (held >= 4) counts.four |= bit;
            for (int copy = 0; copy < held; ++copy, ++dealt) {
                spread |= bit << (16 * (dealt % 4));
                int kind = 0;
                while (std::popcount(exact::laneOf(packed, kind)) == 4 || (exact::laneOf(packed, kind) & bit) != 0)
                    ++kind;
                ASSERT_LT(kind, 4);
                packed |= bit << (16 * kind);
            }
        }
        for (const exact::RuleSet rules : {exact::RuleSet::These, exact::RuleSet::AceAlsoLow,
                                           exact::RuleSet::FlushOfFiveOrMore, exact::RuleSet::TwoThreesFullHouse}) {
            const int rank = exact::numberRank(counts, rules);
            EXPECT_EQ(rank, exact::judge(spread, rules)) << std::hex << spread;
            EXPECT_EQ(rank, exact::judge(packed, rules)) << std::hex << packed;
        }
    };
    const auto each = [&](const auto& self, int number, int left) -> void {
        if (number == exact::numbersPerKind) return judgeEach();
        for (int held = 0; held <= std::min(4, left); ++held) {
            copies[static_cast<std::size_t>(number)] = held;
            self(self, number + 1, left - held);
        }
        copies[static_cast<std::size_t>(number)] = 0;
    };
    each(each, 0, 7);
    // The sets of 0 to 7 numbers, at most four of each.
    EXPECT_EQ(sets, 76155);
}

}  // namespace
