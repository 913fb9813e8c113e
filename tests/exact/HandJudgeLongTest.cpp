// Every five-card hand judged by the bit-mask judge and by the engine's
// Score: the same name and the same points, bit for bit.
#include <gtest/gtest.h>

#include <vector>

#include "Deck.hpp"
#include "Score.hpp"
#include "exact/HandJudge.hpp"

namespace {

// Walks the hands with a < b < c < d < e, so each set of five cards comes up once, with its two
// lowest deck positions as the player's cards and the other three as community cards. Score judges
// the cards themselves, while the mask judge gets their joined bits and turns its rank into points
// with the player's two numbers. The points are compared with ==, so no rounding difference is
// tolerated.
TEST(HandJudgeLong, EveryFiveCardHandAsScoreJudgesIt) {
    const std::vector<Card> deck = Deck("", false).cards;
    const auto card = [&](int index) { return deck[static_cast<std::size_t>(index)]; };
    // Goes through the card, so the test does not rely on the deck's order being the judge's bit
    // order.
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
                        if (exact::rankName(rank) == score.handName &&
                            exact::pointsOf(rank, card(a).number, card(b).number) == score.points) {
                            continue;
                        }
                        // Counts every mismatch but prints five at most.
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

}  // namespace
