/*
 * Pins down how Score collects cards, names the best pattern and computes points. Most tests load
 * player cards, then community cards, then calculate, and compare the name and points with values
 * worked out separately here. Points are compared exactly, since they decide ties, so the order of
 * the floating-point additions is part of what is tested. Further tests cover skipped duplicates,
 * repeated calculation, numbers at the 32-bit limits, independent copies and hands with fewer than
 * two player cards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "EngineTestSupport.hpp"
#include "Score.hpp"

namespace {

// Player cards go in first, so that a community card equal to one of them is skipped and the
// player keeps it.
Score judged(const std::vector<std::string>& player, const std::vector<std::string>& community) {
    Score score;
    score.setPlayerCards(cardsOf(player));
    score.setCommunityCards(cardsOf(community));
    score.calculate();
    return score;
}

// Kept apart from Score, so a wrong rank there cannot also change the expected value. A name that
// is not in the table makes at() throw, which fails the test.
double rankOf(const std::string& handName) {
    static const std::map<std::string, double> ranks = {
        {"RoyalFlush", 10}, {"StraightFlush", 9}, {"FourOfAKind", 8}, {"FullHouse", 7}, {"Flush", 6},
        {"Straight", 5},    {"ThreeOfAKind", 4},  {"TwoPair", 3},     {"OnePair", 2},   {"HighCard", 1},
    };
    return ranks.at(handName);
}

// The hand value with the additions in their defined order; ties are
// decided by exact comparison, so the order matters to the last bit.
double expectedPoints(const std::string& handName, const Card& first, const Card& second) {
    // For S6 and DA with a pair, this runs 0.06, then 0.14 + 0.06, then + 2, about 2.2. As
    // HighCard the rank is 1 and the larger card is added once more at the end, about 1.34.
    double points = first.score;
    points = second.score + points;
    points = points + rankOf(handName);
    if (handName == "HighCard") points = points + (first.score > second.score ? first.score : second.score);
    return points;
}

// One hand and the name it must get. The points are not listed, because they follow from the name
// and the first two player cards.
struct HandCase {
    const char* what;
    std::vector<std::string> player;
    std::vector<std::string> community;
    std::string handName;
};

// Many cases sit on a boundary between two patterns, such as five against six cards of one kind,
// or 3+2+2 against 3+3+1. Others satisfy several patterns at once, so they fail if the patterns
// are tried in the wrong order.
TEST(Score, NamesTheBestPattern) {
    const std::vector<HandCase> cases = {
        {"royal flush", {"SA", "SK"}, {"SQ", "SJ", "S10"}, "RoyalFlush"},
        {"royal flush among seven", {"H2", "SA"}, {"SK", "SQ", "D2", "SJ", "S10"}, "RoyalFlush"},
        {"straight flush 9 to K", {"H9", "H10"}, {"HJ", "HQ", "HK"}, "StraightFlush"},
        {"straight flush 9 to K after a lower heart", {"H2", "H9"}, {"H10", "HJ", "HQ", "HK", "C3"}, "StraightFlush"},
        {"straight flush 2 to 6", {"C6", "C2"}, {"C4", "C3", "C5"}, "StraightFlush"},
        {"A-2-3-4-5 of one kind is a flush only", {"DA", "D2"}, {"D3", "D4", "D5"}, "Flush"},
        {"four of a kind", {"C7", "D7"}, {"S7", "H7", "C2"}, "FourOfAKind"},
        {"four and three", {"C7", "D7"}, {"S7", "H7", "C9", "D9", "S9"}, "FourOfAKind"},
        {"full house 3+2", {"C8", "D8"}, {"S8", "C4", "D4"}, "FullHouse"},
        {"full house 3+2+2", {"C8", "D8"}, {"S8", "C4", "D4", "C5", "D5"}, "FullHouse"},
        {"3+3+1 is three of a kind", {"C8", "D8"}, {"S8", "C4", "D4", "S4", "HK"}, "ThreeOfAKind"},
        {"exactly five of a kind in seven", {"H2", "H5"}, {"H9", "HJ", "HK", "C3", "D7"}, "Flush"},
        {"six of one kind is no flush", {"H2", "H5"}, {"H9", "HJ", "HK", "H7", "C3"}, "HighCard"},
        {"seven of one kind is no flush", {"H2", "H4"}, {"H6", "H8", "H10", "HQ", "HA"}, "HighCard"},
        {"flush at the flop", {"S2", "S5"}, {"S9", "SJ", "SK"}, "Flush"},
        {"flush beats a straight of mixed kinds", {"H5", "H6"}, {"H7", "H8", "C9", "HK"}, "Flush"},
        {"10 to A of mixed kinds", {"C10", "DJ"}, {"SQ", "HK", "CA"}, "Straight"},
        {"A-2-3-4-5 of mixed kinds is no straight", {"CA", "D2"}, {"S3", "H4", "C5"}, "HighCard"},
        {"straight over a pair", {"C5", "D6"}, {"S7", "H8", "C9", "D9"}, "Straight"},
        {"straight over three of a kind", {"C5", "D5"}, {"S5", "H6", "C7", "D8", "S9"}, "Straight"},
        {"three of a kind", {"CJ", "DJ"}, {"SJ", "H2", "C5"}, "ThreeOfAKind"},
        {"two pair", {"CJ", "DJ"}, {"S5", "H5", "C9"}, "TwoPair"},
        {"three pairs are two pair", {"CJ", "DJ"}, {"S5", "H5", "C9", "D9", "HA"}, "TwoPair"},
        {"one pair", {"CJ", "DJ"}, {"S5", "H2", "C9"}, "OnePair"},
        {"pair on the board", {"C2", "D5"}, {"SK", "HK", "C9"}, "OnePair"},
        {"high card", {"C2", "D5"}, {"S9", "HJ", "CK"}, "HighCard"},
        {"two equal player cards only", {"CQ", "DQ"}, {}, "OnePair"},
        {"two different player cards only", {"CQ", "D5"}, {}, "HighCard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Score score = judged(c.player, c.community);
        EXPECT_EQ(score.handName, c.handName);
        // Reads the first two player cards, so every case above must give the player at least two.
        EXPECT_EQ(score.points, expectedPoints(c.handName, score.playerCards[0], score.playerCards[1]));
    }
}

// Goes through each ordered pair of player values on three boards and checks the points in two
// ways: against the defined order of additions, and against other pairs that must tie with it. The
// player's cards are always a club and a diamond, so equal values still make two distinct cards.
TEST(Score, PointsAreExactForEveryPairOfPlayerNumbers) {
    struct Board {
        std::vector<std::string> cards;
        std::string excludedValue;  // a value the player cannot hold with this board
    };
    const std::vector<Board> boards = {
        {{}, ""},
        {{"SA", "SK", "SQ", "SJ", "S10"}, ""},  // a royal flush whatever the player holds
        {{"C5", "D5", "S5", "H5"}, "5"},        // four of a kind whatever the player holds
    };
    // Evidence that the cases below tell the defined order of additions from
    // other orders that are equal in exact arithmetic.
    int casesOtherOrdersMiss = 0;
    // Remembers the first points seen for each combination that must tie, separately for each
    // board.
    for (const auto& board : boards) {
        std::map<std::tuple<std::string, int, int>, double> valueOf;  // name, x + y, larger number (HighCard)
        for (const auto& x : valueTexts) {
            for (const auto& y : valueTexts) {
                // The third board already holds all four fives, so a player five would repeat a
                // card on it.
                if (x == board.excludedValue || y == board.excludedValue) continue;
                const Score score = judged({"C" + x, "D" + y}, board.cards);
                const Card& first = score.playerCards[0];
                const Card& second = score.playerCards[1];
                SCOPED_TRACE("C" + x + " D" + y + " " + score.handName);
                if (board.cards.empty()) {
                    EXPECT_EQ(score.handName, x == y ? "OnePair" : "HighCard");
                } else {
                    // The two filled boards are told apart by size: five cards make the royal
                    // flush, four make the four of a kind.
                    EXPECT_EQ(score.handName, board.cards.size() == 5 ? "RoyalFlush" : "FourOfAKind");
                }
                const double rank = rankOf(score.handName);
                const double expected = expectedPoints(score.handName, first, second);
                EXPECT_EQ(score.points, expected);

                const double high = std::max(first.score, second.score);
                const bool highCard = score.handName == "HighCard";
                // Three sums that are equal on paper but may round differently: one groups the
                // additions in another way, one starts from the rank, and one adds the whole
                // numbers first and scales the total by 0.01.
                const double otherOrders[] = {
                    highCard ? (first.score + second.score) + (1 + high) : first.score + (second.score + rank),
                    highCard ? 1 + (first.score + second.score + high) : (rank + first.score) + second.score,
                    rank +
                        (first.number + second.number + (highCard ? std::max(first.number, second.number) : 0)) * 0.01,
                };
                // A single case may well round to the same value in every order, so agreement here
                // is no failure; only the total is checked at the end.
                for (const double other : otherOrders) casesOtherOrdersMiss += other != expected;

                // Equal name, equal sum (and equal larger number for HighCard):
                // equal value to the last bit.
                const auto key = std::make_tuple(score.handName, first.number + second.number,
                                                 highCard ? std::max(first.number, second.number) : 0);
                // emplace leaves an existing entry alone, so later hands are compared with the
                // first one under their key. On the royal flush board, 2 and 9 share a key with 4
                // and 7, as both add up to 11. For HighCard the larger number is part of the key
                // because it is counted twice.
                const auto [entry, inserted] = valueOf.emplace(key, score.points);
                if (!inserted) {
                    EXPECT_EQ(entry->second, score.points);
                }
            }
        }
    }
    // If no other order ever gave a different result, the exact comparisons above could not tell a
    // wrong order from the right one.
    EXPECT_GT(casesOtherOrdersMiss, 0);
}

TEST(Score, HighCardAddsTheLargerPlayerCardInEitherOrder) {
    // Swapping the two cards only swaps the operands of the first addition, which gives the same
    // bits, so neither seat order wins a tie.
    const Score first = judged({"S6", "DA"}, {"C2", "H9", "DJ"});
    const Score second = judged({"DA", "S6"}, {"C2", "H9", "DJ"});
    EXPECT_EQ(first.handName, "HighCard");
    EXPECT_EQ(first.points, ((0.06 + 0.14) + 1) + 0.14);
    EXPECT_EQ(second.points, first.points);
    // Only the player's own cards count: a higher board changes nothing.
    EXPECT_EQ(judged({"S6", "DA"}, {"C2", "H9", "DK"}).points, first.points);
    // C6 pairs with S6, so the rank becomes 2 and the larger card is no longer added a second
    // time.
    EXPECT_EQ(judged({"S6", "DA"}, {"C6", "H9", "DJ"}).points, (0.14 + 0.06) + 2);
}

TEST(Score, SetCommunityCardsSkipsCardsAlreadyHeld) {
    Score score;
    score.setPlayerCards(cardsOf({"C2", "D3"}));
    score.setCommunityCards(cardsOf({"S6", "DA", "H9"}));
    // Passing the whole board again, as happens when it grows, appends only CK.
    score.setCommunityCards(cardsOf({"S6", "DA", "H9", "CK"}));
    EXPECT_EQ(codesOf(score.playerCards), (std::vector<std::string>{"C2", "D3"}));
    EXPECT_EQ(codesOf(score.communityCards), (std::vector<std::string>{"S6", "DA", "H9", "CK"}));
    EXPECT_EQ(codesOf(score.cards), (std::vector<std::string>{"C2", "D3", "S6", "DA", "H9", "CK"}));

    // A community card equal to a player card is skipped, as is one of the
    // same kind and number written differently.
    Score other;
    other.setPlayerCards(cardsOf({"S10", "DA"}));
    // Only the first H2 gets in: DA is already a player card, S010 matches S10 by kind and number,
    // and the second H2 meets the one just added, so the check must also cover cards from the same
    // call.
    other.setCommunityCards(cardsOf({"DA", "H2", "S010", "H2"}));
    EXPECT_EQ(codesOf(other.communityCards), (std::vector<std::string>{"H2"}));
    EXPECT_EQ(codesOf(other.cards), (std::vector<std::string>{"S10", "DA", "H2"}));
}

TEST(Score, SetPlayerCardsAppendsEverythingItIsGiven) {
    Score score;
    // Unlike community cards, repeated player cards are kept. Both S6 count, which is why the hand
    // below is a pair.
    score.setPlayerCards(cardsOf({"S6", "S6"}));
    score.setPlayerCards(cardsOf({"H2"}));
    EXPECT_EQ(codesOf(score.playerCards), (std::vector<std::string>{"S6", "S6", "H2"}));
    EXPECT_EQ(codesOf(score.cards), (std::vector<std::string>{"S6", "S6", "H2"}));
    EXPECT_TRUE(score.communityCards.empty());
    score.calculate();
    EXPECT_EQ(score.handName, "OnePair");
}

TEST(Score, FreshScoreAndRepeatedCalculation) {
    Score score;
    EXPECT_TRUE(score.playerCards.empty());
    EXPECT_TRUE(score.communityCards.empty());
    EXPECT_TRUE(score.cards.empty());
    // The name stays empty until the first calculate, which sets even the weakest hand to
    // HighCard.
    EXPECT_EQ(score.handName, "");
    EXPECT_EQ(score.points, 0);

    score.setPlayerCards(cardsOf({"C2", "D5"}));
    score.setCommunityCards(cardsOf({"S9", "HJ", "CK"}));
    score.calculate();
    const std::string name = score.handName;
    const double points = score.points;
    // A second run on the same cards must not add to the earlier points.
    score.calculate();
    EXPECT_EQ(score.handName, name);
    EXPECT_EQ(score.points, points);

    // Calculating after more cards judges all of them; points are set anew.
    score.setCommunityCards(cardsOf({"S9", "HJ", "CK", "S2"}));
    score.calculate();
    EXPECT_EQ(score.handName, "OnePair");
    EXPECT_EQ(score.points, (0.05 + 0.02) + 2);
}

// Numbers near the 32-bit limits follow the same rules: a run never wraps
// around from 2147483647 to -2147483648.
TEST(Score, RunsStopAtThe32BitLimits) {
    // The two run tests are listed beside the name because a flush or a better pattern could hide
    // a wrong straight.
    struct LimitCase {
        const char* what;
        std::vector<std::string> player;
        std::vector<std::string> community;
        std::string handName;
        bool straight;
        bool straightFlush;
    };
    // With wrapping 32-bit arithmetic the first two hands would be five numbers in a row. The last
    // two are real runs that touch a limit without crossing it, so a check that simply refused
    // extreme numbers would fail as well.
    const std::vector<LimitCase> cases = {
        {"hearts across the limit",
         {"H2147483646", "H2147483647"},
         {"H-2147483648", "H-2147483647", "H-2147483646"},
         "Flush",
         false,
         false},
        {"mixed kinds across the limit",
         {"S2147483646", "H2147483647"},
         {"C-2147483648", "D-2147483647", "S-2147483646"},
         "HighCard",
         false,
         false},
        {"hearts up to the limit",
         {"H2147483646", "H2147483647"},
         {"H2147483643", "H2147483644", "H2147483645"},
         "StraightFlush",
         true,
         true},
        {"mixed kinds from the lower limit",
         {"S-2147483648", "H-2147483647"},
         {"C-2147483646", "D-2147483645", "S-2147483644"},
         "Straight",
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Score score = judged(c.player, c.community);
        EXPECT_EQ(score.isStraight(), c.straight);
        EXPECT_EQ(score.isStraightFlush(), c.straightFlush);
        EXPECT_FALSE(score.isRoyalFlush());
        EXPECT_EQ(score.handName, c.handName);
        EXPECT_EQ(score.points, expectedPoints(c.handName, score.playerCards[0], score.playerCards[1]));
    }
    // Worked out by hand: 21474836.46 + 21474836.47 + 6 for the flush.
    EXPECT_EQ(judged(cases[0].player, cases[0].community).points, 42949678.93);
}

// Kind and value, or kind and number, must match on one and the same card. A heart and a 14 are
// both held here, but no heart 14, so that query is false. Cards of one kind come back in the
// order they were added.
TEST(Score, CardQueries) {
    Score score;
    score.setPlayerCards(cardsOf({"S6", "DA", "S10", "H6"}));
    EXPECT_TRUE(score.hasCard(6));
    EXPECT_TRUE(score.hasCard(14));
    EXPECT_FALSE(score.hasCard(7));
    EXPECT_TRUE(score.hasCard("S", "10"));
    EXPECT_FALSE(score.hasCard("S", "A"));
    EXPECT_TRUE(score.hasCard("D", 14));
    EXPECT_FALSE(score.hasCard("H", 14));
    EXPECT_EQ(score.countByNumber(6), 2);
    EXPECT_EQ(score.countByNumber(9), 0);
    EXPECT_EQ(codesOf(score.getCardsByKind("S")), (std::vector<std::string>{"S6", "S10"}));
    EXPECT_TRUE(score.getCardsByKind("C").empty());
}

TEST(Score, CopyIsIndependent) {
    Score source = judged({"CJ", "DJ"}, {"S5", "H2", "C9"});
    Score copy(source);
    EXPECT_EQ(copy.handName, "OnePair");
    EXPECT_EQ(copy.points, source.points);
    EXPECT_EQ(codesOf(copy.cards), codesOf(source.cards));
    // SJ makes three jacks in the copy. The source must keep its five cards and its pair, which it
    // would not if the card lists were shared.
    copy.setCommunityCards(cardsOf({"SJ"}));
    copy.calculate();
    EXPECT_EQ(copy.handName, "ThreeOfAKind");
    EXPECT_EQ(source.handName, "OnePair");
    EXPECT_EQ(source.cards.size(), 5u);
}

}  // namespace

// Calculation must work with fewer than two player cards, each missing one adding 0. An empty
// score is HighCard with 0 + 0 + 1 + 0 = 1. With DA alone, the ace on the board makes the pair,
// but only the player's 0.14 is added to the rank, giving about 2.14.
TEST(Score, MissingPlayerCardsCountAsZero) {
    Score empty;
    empty.calculate();
    EXPECT_EQ(empty.handName, "HighCard");
    EXPECT_EQ(empty.points, 1);

    Score one;
    one.setPlayerCards(cardsOf({"DA"}));
    one.setCommunityCards(cardsOf({"SA", "H3", "C7"}));
    one.calculate();
    EXPECT_EQ(one.handName, "OnePair");
    EXPECT_EQ(one.points, (0 + 0.14) + 2);
}
