// Every five-card hand judged by the bit-mask judge and by the engine's
// Score: the same name and the same points, bit for bit. Every pair beside
// every flop, and beside a spread of boards, ranked by the lookups of
// PairJudge as the judges rank the whole hand.
#include <gtest/gtest.h>

#include <vector>

#include "Deck.hpp"
#include "Score.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/tables/StandardValues.hpp"

namespace {

// Exhaustive comparisons that walk the deck with nested rising indices, so each set of cards comes
// up once whatever its order. The first test holds judge and pointsOf to Score on whole hands; the
// other two hand community sets to pairJudgeMismatches, which holds PairJudge to the whole-hand
// judges. Disagreements are tallied rather than asserted one by one, and each test also checks how
// many sets it visited, so a loop that skipped cards could not pass with zero mismatches.
TEST(HandJudgeLong, EveryFiveCardHandAsScoreJudgesIt) {
    const std::vector<Card> deck = Deck("", false).cards;
    const auto card = [&](int index) { return deck[static_cast<std::size_t>(index)]; };
    // Goes through cardIndex rather than using the deck position as the bit, so the test doesn't
    // rely on the deck's order matching the mask's.
    const auto bit = [&](int index) { return exact::cardBit(exact::cardIndex(card(index))); };
    long hands = 0;
    long mismatches = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    for (int e = d + 1; e < 52; ++e) {
                        Score score;
                        score.setPlayerCards({card(a), card(b)});
                        score.setCommunityCards({card(c), card(d), card(e)});
                        score.calculate();
                        const int rank = exact::judge(bit(a) | bit(b) | bit(c) | bit(d) | bit(e));
                        ++hands;
                        // The points are compared for exact equality, so pointsOf must round its
                        // sum just as Score does. The player's numbers are passed apart because
                        // the mask doesn't tell whose cards are whose.
                        if (exact::rankName(rank) == score.handName &&
                            exact::pointsOf(rank, card(a).number, card(b).number) == score.points) {
                            continue;
                        }
                        // Every mismatch is counted, but only the first five are printed, so a
                        // broken rule doesn't flood the output.
                        if (++mismatches <= 5) {
                            ADD_FAILURE() << card(a).code << "," << card(b).code << " with " << card(c).code << ","
                                          << card(d).code << "," << card(e).code << ": " << score.handName;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(hands, 2598960);
    EXPECT_EQ(mismatches, 0);
}

// Each community set's pairs under both copies of these rules and under
// standard poker; the number of sets that disagreed anywhere.
long pairJudgeMismatches(exact::CardMask community) {
    const exact::PairJudge written(community, exact::RuleSet::These);
    const exact::PairJudge aceLow(community, exact::RuleSet::AceAlsoLow);
    const exact::PairJudge standard(community, exact::RuleSet::Standard);
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            const exact::CardMask pair = exact::cardBit(a) | exact::cardBit(b);
            // A card shared with the community would merge in the OR below and leave a hand of too
            // few cards.
            if ((community & pair) != 0) continue;
            const exact::CardMask hand = community | pair;
            // The standard value is brought to a rank by standardRank first, so that both sides
            // are on one scale.
            if (written.rank(a, b) != exact::judge(hand) ||
                aceLow.rank(a, b) != exact::judge(hand, exact::RuleSet::AceAlsoLow) ||
                standard.rank(a, b) != exact::internal::standardRank(exact::standard::handValue(hand))) {
                // One disagreement settles the set, so the result is 0 or 1 however many pairs
                // differ.
                return 1;
            }
        }
    }
    return 0;
}

TEST(HandJudgeLong, PairJudgeRanksEveryPairOfEveryFlopAsTheJudgesDo) {
    long flops = 0;
    long mismatches = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                ++flops;
                mismatches += pairJudgeMismatches(exact::cardBit(a) | exact::cardBit(b) | exact::cardBit(c));
            }
        }
    }
    // 52 * 51 * 50 / 6 flops, each tried with the 49 * 48 / 2 = 1176 pairs left.
    EXPECT_EQ(flops, 22100);
    EXPECT_EQ(mismatches, 0);
}

TEST(HandJudgeLong, PairJudgeRanksEveryPairOfABoardInEvery97AsTheJudgesDo) {
    long boards = 0;
    long mismatches = 0;
    long index = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    for (int e = d + 1; e < 52; ++e) {
                        // The index advances on skipped boards too; the first board, at 0, is
                        // taken.
                        if (index++ % 97 != 0) continue;
                        ++boards;
                        mismatches += pairJudgeMismatches(exact::cardBit(a) | exact::cardBit(b) | exact::cardBit(c) |
                                                          exact::cardBit(d) | exact::cardBit(e));
                    }
                }
            }
        }
    }
    // 2598960 boards are 97 * 26793 + 39, so the multiples of 97 from 0 to 2598921 make 26794.
    EXPECT_EQ(boards, 26794);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
