// The count of every deal one board at a time (the walk over boards under
// suit relabelling and the sweep of the hands' pairs on each) against a
// plain count of every deal of pairs and every board, one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "../tables/PlainMatchup.hpp"
#include "exact/tables/Versus.hpp"

namespace {

using exact::RuleSet;
using exact::internal::Matchup;
using exact::testing::Plain;
using exact::testing::plainCount;

struct Case {
    RuleSet game;
    std::vector<std::string> hands;
    std::string board;
    std::string dead;
    int cards;  // of each hand: 7 or 5
};

Matchup matchupOf(const Case& question) {
    Matchup matchup;
    matchup.game = question.game;
    for (const auto& hand : question.hands) {
        const exact::internal::RangeRead read = exact::internal::readRange(hand);
        EXPECT_EQ(read.error, "") << hand;
        matchup.hands.push_back(read.range);
    }
    matchup.board = exact::internal::readCards(question.board).cards;
    matchup.dead = exact::internal::readCards(question.dead).cards;
    matchup.cards = question.cards;
    matchup.counting = exact::Counting::Exact;
    return matchup;
}

TEST(BoardSweep, EveryDealAsAPlainCountOfEachDealAndBoard) {
    const std::vector<Case> cases = {
        // Two ranges: weights, cards both can hold, a dead card.
        {RuleSet::Standard, {"AK@30,QQ", "JJ@60,AhKh"}, "Qh7h2c", "", 7},
        {RuleSet::These, {"TT+", "AKs,AKo"}, "Kd8c2h", "", 7},
        {RuleSet::Standard, {"TT+", "AKs,AKo"}, "Kd8c2h", "", 7},
        {RuleSet::Standard, {"A2s+", "QQ"}, "Qd7c2h5s", "", 7},
        {RuleSet::These, {"AsAh", "KK@50,QQ"}, "7s7h2c", "Kd", 7},
        // Ranges no other hand can hold a card of, grouped by value.
        {RuleSet::These, {"AA", "KK", "QQ"}, "Js8c", "", 7},
        {RuleSet::Standard, {"AA", "KK@20,QQ", "JJ,TT"}, "9s8c2d", "", 7},
        // A range looked through for each choice of two others, of which
        // only the wider holds its cards.
        {RuleSet::These, {"QQ+", "JJ", "AK"}, "2c7d9h", "", 7},
        // A random hand heads-up: against one pair, a range and another
        // random hand, on boards of three, four and five of one kind.
        {RuleSet::These, {"AhKh", "random"}, "Qh7h2c", "", 7},
        {RuleSet::Standard, {"AhKd", "random"}, "Qh7h2h", "", 7},
        {RuleSet::Standard, {"random", "AK@30,QQ"}, "Qh7h2c9d", "", 7},
        {RuleSet::These, {"AK", "random"}, "2h5h7h9h", "", 7},
        {RuleSet::Standard, {"AK", "random"}, "2h5h7h9hJh", "", 7},
        {RuleSet::These, {"random", "AhKh"}, "Qh7h2c", "Kd", 7},
        {RuleSet::Standard, {"random", "random"}, "2c7d9h", "", 5},
        // Three hands with a random one: cards shared, weights, hands
        // apart, a second random hand.
        {RuleSet::These, {"QQ@25,AKs", "AK@40,JJ", "random"}, "Kd8c2h5s", "", 7},
        {RuleSet::Standard, {"JJ", "AKs", "random"}, "Qh7c2s5d", "", 7},
        {RuleSet::These, {"random", "random", "AsKs"}, "2c7d9h", "", 5},
        {RuleSet::Standard, {"AKs", "QQ", "random"}, "2c7d", "8s", 5},
        // A range the dead cards leave one pair, whose cards the random
        // hand must not hold.
        {RuleSet::These, {"AA", "KK", "random"}, "2c7d9h", "AsAh", 7},
        // Boards of many cards to come, with kinds relabelled.
        {RuleSet::Standard, {"AKs", "QQ"}, "", "", 5},
        {RuleSet::These, {"AKs", "QQ"}, "", "", 5},
        {RuleSet::These, {"KK", "AsAh"}, "2c", "", 7},
        {RuleSet::Standard, {"KK@50,QQ", "AsAh"}, "2c", "", 7},
        {RuleSet::These, {"QQ@50,JJ", "AK"}, "", "", 5},
        {RuleSet::Standard, {"AKo", "QQ"}, "2c", "", 7},
        {RuleSet::These, {"AK", "KK@50,QQ"}, "", "", 5},
        {RuleSet::Standard, {"AK", "KK"}, "", "", 5},
        // A random hand beside hands apart, many boards of three of a kind
        // to come: the clubs and diamonds but the hands' dead, and the
        // lowest hearts and spades.
        {RuleSet::Standard,
         {"JJ", "AKs", "random"},
         "",
         "2c3c4c5c6c7c8c9cTcQc2d3d4d5d6d7d8d9dTdQd2h3h4h5h6h2s3s4s5s6s",
         5},
        {RuleSet::These, {"AhKh", "random"}, "Qh7h", "", 7},
        // A random hand against pairs given, boards to come that share their
        // numbers with and without three of a kind.
        {RuleSet::Standard, {"random", "AsKd", "7h7c"}, "2c", "9d", 5},
        {RuleSet::These, {"7h2c", "random"}, "Kh", "", 5},
        {RuleSet::Standard, {"random", "AhKd"}, "Qh7h", "2c3c4c5c6c2d3d4d5d6d", 7},
        {RuleSet::Standard, {"AsKs", "QdQc", "7h7c"}, "Qs", "Ah", 7},
    };
    for (const Case& question : cases) {
        std::string label;
        for (const auto& hand : question.hands) label += hand + " ";
        SCOPED_TRACE(label + question.board + " dead " + question.dead + " cards " + std::to_string(question.cards) +
                     (question.game == RuleSet::Standard ? " standard" : " these"));
        const Matchup matchup = matchupOf(question);
        const exact::internal::MatchupOdds odds = exact::internal::matchupOdds(matchup);
        const Plain plain = plainCount(matchup);
        ASSERT_TRUE(odds.exact);
        EXPECT_EQ(odds.deals, plain.deals);
        for (std::size_t i = 0; i < question.hands.size(); ++i) {
            EXPECT_NEAR(odds.seats[i].win, plain.win[i], 1e-9) << question.hands[i];
            EXPECT_NEAR(odds.seats[i].tie, plain.tie[i], 1e-9) << question.hands[i];
            EXPECT_NEAR(odds.seats[i].equity, plain.equity[i], 1e-9) << question.hands[i];
        }
    }
}

}  // namespace
