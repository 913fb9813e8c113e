// The bit-mask judge against the rules as worded, against the engine's
// Score on sampled hands, and against the five-card counts of the rules.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Deck.hpp"
#include "Score.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/tables/StandardValues.hpp"

namespace {

using exact::CardMask;

CardMask handOf(const std::string& codes) {
    CardMask hand = 0;
    std::istringstream list(codes);
    for (std::string code; std::getline(list, code, ',');) hand |= exact::cardBit(exact::cardIndex(Card(code)));
    return hand;
}

std::string nameOf(const std::string& codes, exact::RuleSet rules = exact::RuleSet::These) {
    return std::string(exact::rankName(exact::judge(handOf(codes), rules)));
}

TEST(HandJudge, TheRulesAsWorded) {
    const std::map<std::string, std::string> hands = {
        {"H10,HJ,HQ,HK,HA,C2,D3", "RoyalFlush"},
        {"S2,S9,S10,SJ,SQ,SK,D4", "StraightFlush"},  // a lower card of the kind before the run
        {"C5,D5,S5,H5,C9,D9,S9", "FourOfAKind"},
        {"C5,D5,S5,C9,D9,S2,H2", "FullHouse"},     // three and two pairs
        {"C5,D5,S5,C9,D9,S9,H2", "ThreeOfAKind"},  // two threes are no full house
        {"C2,C5,C7,C9,CJ,D3,S4", "Flush"},         // exactly five of a kind
        {"C2,C5,C7,C9,CJ,CK,D3", "HighCard"},      // six of a kind are no flush
        {"C2,C5,C7,C9,CJ,CK,CA", "HighCard"},
        {"C10,DJ,SQ,HK,CA,D2,S3", "Straight"},
        {"CA,D2,S3,H4,C5,D9,SJ", "HighCard"},  // the ace is high only
        {"C4,D4,S9,H9,CK,DK,S2", "TwoPair"},
        {"C4,D4,S9,H10,CK", "OnePair"},
        {"C4,D4", "OnePair"},
        {"C4,D5", "HighCard"},
        {"C2,C3,C4,C5,C6", "StraightFlush"},
    };
    for (const auto& [codes, name] : hands) EXPECT_EQ(nameOf(codes), name) << codes;
}

TEST(HandJudge, TheWrongCopyLetsTheAceRunLow) {
    EXPECT_EQ(nameOf("CA,D2,S3,H4,C5,D9,SJ", exact::RuleSet::AceAlsoLow), "Straight");
    EXPECT_EQ(nameOf("CA,C2,C3,C4,C5", exact::RuleSet::AceAlsoLow), "StraightFlush");
    EXPECT_EQ(nameOf("CA,C2,C3,C4,C5"), "Flush");
    EXPECT_EQ(nameOf("C2,C5,C7,C9,CJ,CK,D3", exact::RuleSet::AceAlsoLow), "HighCard");
}

TEST(HandJudge, CardIndicesRoundTripThroughCodes) {
    for (int index = 0; index < exact::deckSize; ++index) {
        const Card card = exact::cardOf(index);
        EXPECT_EQ(exact::cardIndex(card), index) << card.code;
    }
    EXPECT_EQ(exact::cardOf(0).code, "C2");
    EXPECT_EQ(exact::cardOf(51).code, "HA");
}

// The five-card hands of each name, as the rules count them (see the
// engine's deck-hand tests for the derivation).
const std::map<std::string, long> fiveCardHands = {
    {"RoyalFlush", 4},  {"StraightFlush", 32},   {"FourOfAKind", 624}, {"FullHouse", 3744},  {"Flush", 5112},
    {"Straight", 9180}, {"ThreeOfAKind", 54912}, {"TwoPair", 123552},  {"OnePair", 1098240}, {"HighCard", 1303560},
};

TEST(HandJudge, EveryFiveCardHandAsTheRulesCountThem) {
    std::map<std::string, long> counted;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    const CardMask four = exact::cardBit(a) | exact::cardBit(b) | exact::cardBit(c) | exact::cardBit(d);
                    for (int e = d + 1; e < 52; ++e)
                        ++counted[std::string(exact::rankName(exact::judge(four | exact::cardBit(e))))];
                }
            }
        }
    }
    EXPECT_EQ(counted, fiveCardHands);
}

// Seven cards off a shuffled deck, judged by both: the same name, and points
// bit for bit; the point order agrees with the engine's comparison.
TEST(HandJudge, SampledSevenCardHandsAsScoreJudgesThem) {
    std::vector<Score> scores;
    std::vector<int> orders;
    for (int round = 0; round < 3000; ++round) {
        const Deck deck("", true);
        Score score;
        score.setPlayerCards({deck.cards[0], deck.cards[1]});
        score.setCommunityCards({deck.cards.begin() + 2, deck.cards.begin() + 7});
        score.calculate();
        CardMask hand = 0;
        for (int i = 0; i < 7; ++i) hand |= exact::cardBit(exact::cardIndex(deck.cards[static_cast<std::size_t>(i)]));
        const int rank = exact::judge(hand);
        ASSERT_EQ(exact::rankName(rank), score.handName) << deck.cards[0].code << " " << deck.cards[1].code;
        ASSERT_EQ(exact::pointsOf(rank, deck.cards[0].number, deck.cards[1].number), score.points);
        scores.push_back(score);
        orders.push_back(exact::pointOrder(rank, deck.cards[0].number, deck.cards[1].number));
    }
    for (std::size_t i = 1; i < scores.size(); ++i) {
        EXPECT_EQ(scores[i].points < scores[i - 1].points, orders[i] < orders[i - 1]);
        EXPECT_EQ(scores[i].points == scores[i - 1].points, orders[i] == orders[i - 1]);
    }
}

// Two seven-card hands, the first two cards the player's, and which one's
// points are higher: +1 the first's, -1 the second's, 0 equal. Points are
// the rank and the player's two numbers (the higher one twice for a high
// card), summed in double arithmetic, so that sums equal on paper may round
// apart; the engine's Score is held to each row beside pointOrder.
struct PointRow {
    const char* first;
    const char* second;
    int higher;
    const char* why;
};

TEST(HandJudge, PointOrderAsTheEngineOrdersPoints) {
    const std::vector<PointRow> rows = {
        {"CA,DK,S2,H5,C7,D9,SJ", "CA,DQ,S2,H5,C7,D9,SJ", 1, "a high card by the player's second number"},
        {"CA,D2,S5,H7,C9,DJ,SQ", "CK,D3,S5,H7,C9,DJ,SQ", 1, "a high card counts its higher number twice"},
        {"C9,D2,S4,HJ,CQ,DK,SA", "C7,D6,S4,HJ,CQ,DK,SA", 1, "9 2 and 7 6 add up to 1.20 but round apart"},
        {"C8,D4,S3,HJ,CQ,DK,SA", "C9,D2,S3,HJ,CQ,DK,SA", 0, "8 4 and 9 2 round alike"},
        {"C2,D9,S4,HJ,CQ,DK,SA", "C9,D2,S4,HJ,CQ,DK,SA", 0, "the player's cards in either order"},
        {"CA,D2,SA,H5,C8,DJ,SQ", "C9,D7,S9,H5,C8,DJ,SQ", 0, "a pair of A 2 and of 9 7: the same sum"},
        {"CA,D3,SA,H5,C8,DJ,SQ", "CA,D2,SA,H5,C8,DJ,SQ", 1, "a pair by the player's lower number"},
        {"CA,DK,S5,H5,C8,DJ,S2", "CQ,DQ,S2,H4,C8,DJ,S7", 1, "a pair on the board with A K above a pair of queens"},
        {"C3,D2,S3,H2,C8,DJ,SQ", "CA,DA,S2,H4,C8,DJ,S7", 1, "the lowest two pair above the highest pair"},
        {"C9,D8,S7,H6,C5,D2,SK", "C10,D7,S8,H9,CJ,D2,SK", 0, "straights of 9 8 and 10 7: the same sum"},
        {"C2,C3,C9,CJ,CK,D5,S7", "CA,CK,C9,CJ,C4,D5,S7", -1, "a flush by the player's numbers, not the flush's"},
        {"C2,D2,S2,H9,C9,DJ,SQ", "CA,CK,C9,CJ,C4,D5,S7", 1, "the lowest full house above the highest flush"},
        {"C2,D2,S2,H2,C9,DJ,SQ", "CA,DA,SA,H9,C9,DJ,SQ", 1, "the lowest four of a kind above the highest full house"},
        {"HA,HK,HQ,HJ,H10,C2,D3", "H9,H8,H7,H6,H5,C2,D3", 1, "a royal flush above a straight flush"},
    };
    const auto pointsOf = [](const std::string& codes) {
        std::vector<Card> cards;
        std::istringstream list(codes);
        for (std::string code; std::getline(list, code, ',');) cards.emplace_back(code);
        Score score;
        score.setPlayerCards({cards[0], cards[1]});
        score.setCommunityCards({cards.begin() + 2, cards.end()});
        score.calculate();
        const int order = exact::pointOrder(exact::judge(handOf(codes)), cards[0].number, cards[1].number);
        return std::pair{score.points, order};
    };
    const auto compared = [](auto a, auto b) { return a > b ? 1 : a < b ? -1 : 0; };
    for (const PointRow& row : rows) {
        const auto [firstPoints, firstOrder] = pointsOf(row.first);
        const auto [secondPoints, secondOrder] = pointsOf(row.second);
        EXPECT_EQ(compared(firstPoints, secondPoints), row.higher) << "the engine: " << row.why;
        EXPECT_EQ(compared(firstOrder, secondOrder), row.higher) << "pointOrder: " << row.why;
    }
}

// Boards where the lookups could part from the judges: five of a kind on the
// board (a sixth of the kind is no flush under these rules, and ends a
// straight flush's run only where it does), a four, two threes to be made
// (a full house in standard poker only), four of a kind to a flush, a wheel
// to be drawn.
TEST(HandJudge, PairJudgeRanksEveryPairOfTrickyBoardsAsTheJudgesDo) {
    const std::vector<std::vector<const char*>> boards = {{"H2", "H3", "H4", "H5", "H6"},
                                                          {"HA", "HK", "HQ", "HJ", "H9"},
                                                          {"C5", "D5", "S5", "H5", "CA"},
                                                          {"C5", "D5", "S9", "H9", "C2"},
                                                          {"S10", "SJ", "SQ", "SK", "D2"},
                                                          {"CA", "C2", "C3", "D4", "S9"},
                                                          {"D7", "D8", "D9"},
                                                          {"C2", "D2", "S2"}};
    for (const auto& codes : boards) {
        exact::CardMask community = 0;
        for (const char* code : codes) community |= exact::cardBit(exact::cardIndex(Card(code)));
        const exact::PairJudge written(community, exact::RuleSet::These);
        const exact::PairJudge aceLow(community, exact::RuleSet::AceAlsoLow);
        const exact::PairJudge standard(community, exact::RuleSet::Standard);
        int pairs = 0;
        for (int a = 0; a < exact::deckSize; ++a) {
            for (int b = a + 1; b < exact::deckSize; ++b) {
                const exact::CardMask pair = exact::cardBit(a) | exact::cardBit(b);
                if ((community & pair) != 0) continue;
                ++pairs;
                const exact::CardMask hand = community | pair;
                ASSERT_EQ(written.rank(a, b), exact::judge(hand)) << codes[0] << " " << a << " " << b;
                ASSERT_EQ(aceLow.rank(a, b), exact::judge(hand, exact::RuleSet::AceAlsoLow)) << codes[0];
                ASSERT_EQ(standard.rank(a, b), exact::internal::standardRank(exact::standard::handValue(hand)))
                    << codes[0];
            }
        }
        EXPECT_EQ(pairs, codes.size() == 5 ? 1081 : 1176);
    }
}

}  // namespace
