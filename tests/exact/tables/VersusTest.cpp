// Hands against each other: what cannot be dealt, and the odds against a
// plain count of every deal, each deal of pairs weighted by its shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PlainMatchup.hpp"
#include "exact/judges/StandardJudge.hpp"
#include "exact/tables/Versus.hpp"

namespace {

using exact::RuleSet;
using exact::internal::Matchup;

std::vector<int> cards(const std::string& text) {
    const exact::internal::CardsRead read = exact::internal::readCards(text);
    EXPECT_EQ(read.error, "") << text;
    return read.cards;
}

// The cards of the deck that the text does not name, as a text.
std::string everyCardBut(const std::string& text) {
    const std::vector<int> named = cards(text);
    std::string rest;
    for (int card = 0; card < 52; ++card) {
        if (std::find(named.begin(), named.end(), card) == named.end()) rest += exact::internal::cardName(card);
    }
    return rest;
}

Matchup matchupOf(RuleSet game, const std::vector<std::string>& hands, const std::string& board = "",
                  const std::string& dead = "") {
    Matchup matchup;
    matchup.game = game;
    for (const auto& hand : hands) matchup.hands.push_back(exact::internal::readRange(hand).range);
    matchup.board = exact::internal::readCards(board).cards;
    matchup.dead = exact::internal::readCards(dead).cards;
    return matchup;
}

TEST(Versus, WhatCannotBeDealt) {
    const std::vector<std::pair<Matchup, std::string>> cases = {
        {matchupOf(RuleSet::Standard, {"AA"}), "versus takes two to six hands"},
        {matchupOf(RuleSet::Standard, {"AA", "KK", "QQ", "JJ", "TT", "99", "88"}), "versus takes two to six hands"},
        {matchupOf(RuleSet::Standard, {"AA", "KK"}, "2c3c4c5c6c7c"), "more than five board cards: 6"},
        {matchupOf(RuleSet::Standard, {"AsKs", "KK"}, "As7d2c"), "a card listed twice: As"},
        {matchupOf(RuleSet::Standard, {"AsKs", "AsQd"}), "a card listed twice: As"},
        {matchupOf(RuleSet::These, {"AA", "KK"}, "7d2c", "Qh7d"), "a card listed twice: 7d"},
        {matchupOf(RuleSet::Standard, {"AA", "KK"}, "AsAh", "AdAc"), "AA leaves the hand no cards"},
        {matchupOf(RuleSet::Standard, {"AsKs", "AKs"}, "AhKh", "AdKdAcKc"), "AKs leaves the hand no cards"},
        {matchupOf(RuleSet::Standard, {"AA", "AA", "AA"}), "the hands leave each other no cards"},
        {matchupOf(RuleSet::Standard, {"AA", "KK", "random"}, "", "AsAh"), ""},
        // Too few cards for two a hand and the board.
        {matchupOf(RuleSet::These, {"AsKs", "QdQc"}, "2c3c4c5c", everyCardBut("AsKsQdQc2c3c4c5c")),
         "no deal: 2 hands and 1 board card take 5 cards, 4 are left"},
        {matchupOf(RuleSet::Standard, {"AsKs", "QdQc"}, "2c3c4c5c", everyCardBut("AsKsQdQc2c3c4c5c6h")), ""},
        {matchupOf(RuleSet::Standard, {"random", "random"}, "2c3c4c5c", everyCardBut("2c3c4c5c6h7h8h")),
         "no deal: 2 hands and 1 board card take 5 cards, 3 are left"},
        {matchupOf(RuleSet::Standard, {"random", "random", "random", "random", "random", "random"}, "",
                   everyCardBut("JcJdJhJsQcQdQhQsKcKdKhKsAcAdAhAs")),
         "no deal: 6 hands and 5 board cards take 17 cards, 16 are left"},
        // Ranges that cannot all be dealt at once, in every order typed.
        {matchupOf(RuleSet::These, {"random", "random", "random", "random", "AA", "AA"}, "", "AcAd"),
         "the hands leave each other no cards"},
        {matchupOf(RuleSet::These, {"AA", "random", "random", "AA", "random", "random"}, "", "AcAd"),
         "the hands leave each other no cards"},
        {matchupOf(RuleSet::These, {"A2+", "A2+", "A2+", "A2+", "A2+", "random"}),
         "the hands leave each other no cards"},
        {matchupOf(RuleSet::These, {"random", "AK", "AQ", "AJ", "AT", "A9"}), "the hands leave each other no cards"},
        {matchupOf(RuleSet::These, {"AA,KK", "random", "AA,KK", "AA,KK"}, "", "AsKs"),
         "the hands leave each other no cards"},
        {matchupOf(RuleSet::These, {"AA,KK", "random", "AA,KK", "random"}, "", "AsKs"), ""},
        {matchupOf(RuleSet::These, {"A2+", "A2+", "A2+", "A2+", "random", "random"}), ""},
    };
    for (const auto& [matchup, error] : cases) EXPECT_EQ(exact::internal::matchupError(matchup), error) << error;
}

// Ranges of a few pairs each among ten cards, drawn at random, thousands of
// them: whether they can all be dealt at once, as the matchup's error says
// it, is what a search over every branch finds.
TEST(Versus, WhetherRangesCanBeDealtAsASearchOfEveryBranchFindsIt) {
    std::mt19937_64 generator(std::random_device{}());
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < 10; ++a) {
        for (int b = a + 1; b < 10; ++b) pairs.emplace_back(13 * (a % 4) + a, 13 * (b % 4) + b);
    }
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        Matchup matchup;
        const auto hands = static_cast<std::size_t>(3 + round % 4);
        for (std::size_t hand = 0; hand < hands; ++hand) {
            exact::internal::HoleRange range;
            range.text = "range" + std::to_string(hand);
            std::vector<std::pair<int, int>> drawn = pairs;
            std::shuffle(drawn.begin(), drawn.end(), generator);
            drawn.resize(2 + generator() % 5);
            std::sort(drawn.begin(), drawn.end());
            range.pairs = drawn;
            matchup.hands.push_back(range);
        }
        const auto deal = [&](const auto& self, std::size_t hand, exact::CardMask used) -> bool {
            if (hand == hands) return true;
            for (const auto& [a, b] : matchup.hands[hand].pairs) {
                const exact::CardMask bits = exact::cardBit(a) | exact::cardBit(b);
                if ((bits & used) == 0 && self(self, hand + 1, used | bits)) return true;
            }
            return false;
        };
        const bool dealable = deal(deal, 0, 0);
        refused += dealable ? 0 : 1;
        EXPECT_EQ(exact::internal::matchupError(matchup), dealable ? "" : "the hands leave each other no cards");
    }
    // Both answers come up often.
    EXPECT_GT(refused, 300);
    EXPECT_LT(refused, 2700);
}

TEST(Versus, EveryDealAsAPlainCountFindsIt) {
    const std::vector<Matchup> matchups = {
        matchupOf(RuleSet::Standard, {"AsKs", "QdQc"}, "Qs7s2d"),
        matchupOf(RuleSet::Standard, {"AsKs", "QdQc", "7h7c"}, "Qs7s2d", "Ah"),
        matchupOf(RuleSet::These, {"AsKs", "QdQc", "7h7c"}, "Qs7s2d"),
        matchupOf(RuleSet::Standard, {"AhKh", "random"}, "Qh7h2c"),
        matchupOf(RuleSet::These, {"random", "AhKh"}, "Qh7h2c9d"),
        matchupOf(RuleSet::Standard, {"TT+", "AKs"}, "Kd8c2h5s"),
        matchupOf(RuleSet::These, {"AA", "KK", "QQ"}, "Js8c2h4d"),
        matchupOf(RuleSet::Standard, {"AsKs", "AhKh"}, "2c7d9sJhQd"),
        matchupOf(RuleSet::These, {"AsKs", "AhKh"}, "2c7d9sJhQd"),
        // Kinds no card given holds, relabelled among themselves.
        matchupOf(RuleSet::Standard, {"AsKs", "QQ"}, "Qs7s2s"),
        matchupOf(RuleSet::Standard, {"TT+", "AKs"}, "Kd8d2d"),
        matchupOf(RuleSet::These, {"AA", "KK"}, "Js8s"),
        matchupOf(RuleSet::Standard, {"AKs", "22", "random"}, "Ks9s5s3s"),
        // Two kinds whose swap leaves the hands and the board as they are,
        // and near misses where it does not.
        matchupOf(RuleSet::Standard, {"AsAh", "KsKh"}, "2c9d"),
        matchupOf(RuleSet::These, {"AsAh", "KsKh", "QsQh"}, "7c"),
        matchupOf(RuleSet::Standard, {"AsAh", "KK"}, "7s7h2c"),
        matchupOf(RuleSet::These, {"AsKh", "AhKs"}, "2c9d3c"),
        matchupOf(RuleSet::Standard, {"AsAd", "KsKh"}, "2c9h"),
        matchupOf(RuleSet::Standard, {"AsAh", "KsKh"}, "7s2c"),
        matchupOf(RuleSet::These, {"AsAh", "KsKh"}, "2c9d", "Qs"),
        // Under these rules the later of two equal hands takes the pot,
        // beside a third.
        matchupOf(RuleSet::These, {"AsKh", "AhKs", "QdQc"}, "2c9d3c"),
        matchupOf(RuleSet::These, {"QdQc", "AsKh", "AhKs"}, "2c9d3c"),
        // Ranges that weight their pairs: each deal of pairs counted with
        // its shares, by the sweep against a random hand too; and weights
        // that tell apart kinds the pairs alone treat alike.
        matchupOf(RuleSet::Standard, {"AK@30,QQ", "JJ@60,AhKh"}, "Qh7h2c"),
        matchupOf(RuleSet::These, {"QQ@25,AKs", "AK@40,JJ", "random"}, "Kd8c2h5s"),
        matchupOf(RuleSet::Standard, {"AK@30,QQ", "random"}, "Qh7h2c9d"),
        matchupOf(RuleSet::These, {"random", "AK@30,QQ"}, "Qh7h2c9d"),
        matchupOf(RuleSet::Standard, {"AsKs@50,AhKh", "QdQc"}, "2c9d"),
        matchupOf(RuleSet::These, {"AsKs@50,AhKh", "QdQc"}, "2c9d"),
        matchupOf(RuleSet::Standard, {"KK@10,QQ@90", "AKs"}, "Js8d3c"),
        matchupOf(RuleSet::These, {"AsAh", "KK@50,QQ"}, "7s7h2c"),
        // Ranges that the dead cards leave one pair each, counted as those
        // pairs given: their own cards out of every board.
        matchupOf(RuleSet::Standard, {"AA", "KK"}, "7c2d", "AsAdKsKd"),
        matchupOf(RuleSet::These, {"AA@50", "KK", "QQ"}, "7c2d", "AsAdKsKdQsQd"),
    };
    for (const Matchup& matchup : matchups) {
        const exact::internal::MatchupOdds odds = exact::internal::matchupOdds(matchup);
        const std::vector<double> plain = exact::testing::plainCount(matchup).equity;
        EXPECT_TRUE(odds.exact);
        double sum = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_NEAR(odds.seats[i].equity, plain[i], 1e-9) << matchup.hands[i].text;
            sum += odds.seats[i].equity;
        }
        EXPECT_NEAR(sum, 100, 1e-9);
    }
}

TEST(Versus, SeatsAndTiesOnABoardThatPlaysTheSame) {
    // Both hands hold the same numbers: a split in standard poker, the later
    // seat's pot under these rules.
    const exact::internal::MatchupOdds standard =
        exact::internal::matchupOdds(matchupOf(RuleSet::Standard, {"AsKs", "AhKh"}, "2c7d9sJhQd"));
    EXPECT_EQ(standard.seats[0].tie, 100);
    EXPECT_EQ(standard.seats[1].equity, 50);
    const exact::internal::MatchupOdds these =
        exact::internal::matchupOdds(matchupOf(RuleSet::These, {"AsKs", "AhKh"}, "2c7d9sJhQd"));
    EXPECT_EQ(these.seats[0].win, 0);
    EXPECT_EQ(these.seats[0].tie, 100);
    EXPECT_EQ(these.seats[1].win, 100);
    // One deal, counted as one.
    EXPECT_TRUE(these.exact);
    EXPECT_EQ(these.deals, 1);
}

// A weighted range against the plain odds of its parts, each counted by
// its weighted pairs: QQ@50,KK against AsAh holds QQ's 6 pairs at half and
// KK's 6 in full, so its odds are (3 QQ + 6 KK) / 9; before every full
// board, and against a random hand from the table of the classes. Equal
// weights cancel out, to the last bit.
TEST(Versus, AWeightedRangeAsTheMeanOfItsPartsByTheirWeightedPairs) {
    struct Case {
        std::vector<std::string> weighted;
        std::vector<std::string> parts;  // the weighted hand's parts, in its seat
        std::vector<double> pairs;       // each part's pairs times its share
    };
    const std::vector<Case> cases = {
        {{"QQ@50,KK", "AsAh"}, {"QQ", "KK"}, {3, 6}},
        {{"AsAh", "KK@20,QQ@80,JJ"}, {"KK", "QQ", "JJ"}, {1.2, 4.8, 6}},
        {{"AKs@25,AKo", "random"}, {"AKs", "AKo"}, {1, 12}},
        {{"random", "AA@10,72o"}, {"AA", "72o"}, {0.6, 12}},
    };
    for (const RuleSet game : {RuleSet::These, RuleSet::Standard}) {
        for (const auto& [hands, parts, pairs] : cases) {
            const std::size_t seat = hands[0] == "AsAh" || hands[0] == "random" ? 1 : 0;
            SCOPED_TRACE(hands[seat]);
            const exact::internal::MatchupOdds odds = exact::internal::matchupOdds(matchupOf(game, hands));
            ASSERT_TRUE(odds.exact);
            std::vector<double> win(2);
            std::vector<double> tie(2);
            std::vector<double> equity(2);
            std::int64_t deals = 0;
            const double all = std::accumulate(pairs.begin(), pairs.end(), 0.0);
            for (std::size_t k = 0; k < parts.size(); ++k) {
                std::vector<std::string> plain = hands;
                plain[seat] = parts[k];
                const exact::internal::MatchupOdds part = exact::internal::matchupOdds(matchupOf(game, plain));
                deals += part.deals;
                for (std::size_t i = 0; i < 2; ++i) {
                    win[i] += pairs[k] / all * part.seats[i].win;
                    tie[i] += pairs[k] / all * part.seats[i].tie;
                    equity[i] += pairs[k] / all * part.seats[i].equity;
                }
            }
            EXPECT_EQ(odds.deals, deals);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_NEAR(odds.seats[i].win, win[i], 1e-9);
                EXPECT_NEAR(odds.seats[i].tie, tie[i], 1e-9);
                EXPECT_NEAR(odds.seats[i].equity, equity[i], 1e-9);
            }
        }
        for (const auto& [weighted, plain] :
             {std::pair{"QQ@50", "QQ"}, {"AKs@30,AsKs@30", "AKs"}, {"TT+@10", "TT+"}, {"AsKs@50", "AsKs"}}) {
            SCOPED_TRACE(weighted);
            const auto odds = exact::internal::matchupOdds(matchupOf(game, {weighted, "AhAd"}, "2c"));
            const auto same = exact::internal::matchupOdds(matchupOf(game, {plain, "AhAd"}, "2c"));
            EXPECT_EQ(odds.deals, same.deals);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(odds.seats[i].win, same.seats[i].win);
                EXPECT_EQ(odds.seats[i].tie, same.seats[i].tie);
            }
        }
    }
}

// With no card known, a range against a random hand counts each of its
// pairs against every pair of the 50 cards left over every full board: a
// class of n pairs n times as many deals as one pair, and a range the mean
// of its classes by their pairs.
TEST(Versus, ClassesAgainstARandomHandByTheirPairs) {
    const auto odds = [](const std::string& hand) {
        return exact::internal::matchupOdds(matchupOf(RuleSet::These, {hand, "random"}));
    };
    const exact::internal::MatchupOdds suited = odds("AKs");
    const exact::internal::MatchupOdds offsuit = odds("AKo");
    const exact::internal::MatchupOdds one = odds("AsKs");
    for (const auto& [hand, pairs] : {std::pair{"AK", 16}, {"AKs,AKo", 16}}) {
        SCOPED_TRACE(hand);
        const exact::internal::MatchupOdds both = odds(hand);
        EXPECT_TRUE(both.exact);
        EXPECT_EQ(both.deals, std::int64_t{pairs} * 1225 * 1712304);
        EXPECT_NEAR(both.seats[0].equity, (4 * suited.seats[0].equity + 12 * offsuit.seats[0].equity) / 16, 1e-9);
    }
    EXPECT_EQ(suited.deals, 4 * one.deals);
    EXPECT_EQ(offsuit.deals, 12 * one.deals);
    EXPECT_EQ(one.deals, std::int64_t{1225} * 1712304);
    EXPECT_NEAR(one.seats[0].equity, suited.seats[0].equity, 1e-9);
}

TEST(Versus, AClassAgainstItselfAndTheClassicTable) {
    // Every full board: a class against the same class holds half the pot.
    const exact::internal::MatchupOdds kings =
        exact::internal::matchupOdds(matchupOf(RuleSet::Standard, {"KsKh", "KK"}));
    EXPECT_TRUE(kings.exact);
    EXPECT_NEAR(kings.seats[0].equity, 50, 1e-9);
    EXPECT_EQ(kings.deals, std::int64_t{1712304});
    const exact::internal::MatchupOdds aces =
        exact::internal::matchupOdds(matchupOf(RuleSet::Standard, {"AsAh", "KsKh"}));
    EXPECT_EQ(aces.deals, std::int64_t{1712304});
    EXPECT_NEAR(aces.seats[0].equity, 82.6366, 1e-4);
}

// The estimate against the exact odds, within six of its standard errors
// (an honest estimate lands outside about twice in a billion), and the
// error against its formula: under these rules a share is 0 or 1, so the
// error of its mean p is sqrt(p (1 - p) / deals) where every deal weighs
// alike; in standard poker a share is between 0 and 1, so at most that.
// Ranges that overlap draw one deal of their pairs from its list, or,
// without the list, their pairs in turn with unequal weights: drawn
// unweighted, the hand of AK or AQ would hold AK too often.
TEST(Versus, TheEstimateWithinItsErrorOfTheExactOdds) {
    struct Case {
        Matchup matchup;
        std::size_t mostListed;
        bool equalWeights;
    };
    const std::size_t listed = exact::internal::listedDeals;
    const Case cases[] = {
        {matchupOf(RuleSet::Standard, {"AsKs", "QQ", "7h7c"}, "Qs7s2d"), listed, true},
        {matchupOf(RuleSet::These, {"AK", "random"}, "Qs7s2d9h"), listed, true},
        {matchupOf(RuleSet::These, {"KK,QQ", "AK,AQ", "AA,KK"}, "9c8d"), listed, true},
        {matchupOf(RuleSet::These, {"KK,QQ", "AK,AQ", "AA,KK"}, "9c8d"), 0, false},
        {matchupOf(RuleSet::Standard, {"AA,AK", "AK,KK", "random"}, "Js8d3c2h4s"), 0, false},
        // Ranges that weight their pairs: each deal weighs its shares too.
        {matchupOf(RuleSet::These, {"KK@10,QQ", "AK@5,AQ", "AA,KK@20"}, "9c8d"), listed, false},
        {matchupOf(RuleSet::These, {"KK@10,QQ", "AK@5,AQ", "AA,KK@20"}, "9c8d"), 0, false},
        {matchupOf(RuleSet::These, {"AA@10,AK", "random"}, "Js8d3c2h"), listed, false},
    };
    for (const auto& [matchup, mostListed, equalWeights] : cases) {
        const exact::internal::MatchupOdds exact = exact::internal::matchupOdds(matchup);
        ASSERT_TRUE(exact.exact);
        const exact::internal::MatchupOdds estimate = exact::internal::sampledOdds(matchup, mostListed);
        EXPECT_FALSE(estimate.exact);
        EXPECT_EQ(estimate.deals, exact::internal::sampledDeals);
        for (std::size_t i = 0; i < exact.seats.size(); ++i) {
            SCOPED_TRACE(matchup.hands[i].text);
            const double p = estimate.seats[i].equity / 100;
            const double plain = 100 * std::sqrt(p * (1 - p) / static_cast<double>(estimate.deals));
            EXPECT_GT(estimate.seats[i].error, 0);
            if (matchup.game == RuleSet::Standard) {
                EXPECT_LE(estimate.seats[i].error, plain * (1 + 1e-9));
            } else if (equalWeights) {
                EXPECT_NEAR(estimate.seats[i].error, plain, 1e-9 * plain);
            }
            EXPECT_NEAR(estimate.seats[i].equity, exact.seats[i].equity, 6 * estimate.seats[i].error);
            EXPECT_NEAR(estimate.seats[i].win, exact.seats[i].win, 0.5);
            EXPECT_NEAR(estimate.seats[i].tie, exact.seats[i].tie, 0.5);
        }
    }
}

}  // namespace
