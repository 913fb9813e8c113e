/*
 * Checks how a player keeps its counters, percentages and cards, and how it passes the cards on to
 * the score it holds. Most tests drive a new player through its setters; the reset, hook and copy
 * tests start from the same half-played player instead. That player has finite percentages and an
 * evaluated hand, so a field that is lost or wrongly cleared shows up when a snapshot is compared
 * with the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.hpp"
#include "Player.hpp"

namespace {

void expectFreshScore(const Score& score) {
    EXPECT_TRUE(score.playerCards.empty());
    EXPECT_TRUE(score.communityCards.empty());
    EXPECT_TRUE(score.cards.empty());
    EXPECT_EQ(score.handName, "");
    EXPECT_EQ(score.points, 0);
}

// A player in the middle of its life: counted deals, changed chips, and an
// evaluated hand.
Player playedPlayer() {
    Player player("Player 2");
    // These values all differ from a fresh player's 0, 0, 0 and 1000, so a reset that restored the
    // defaults would be noticed.
    player.wins = 2;
    player.losses = 5;
    player.draws = 1;
    player.chips = 640;
    // Runs after the counters are set: 2, 5 and 1 of 8 deals give 25, 62.5 and 12.5 percent.
    // Without counted deals the percentages would be NaN, and the equality checks in the reset
    // test would fail, as NaN never equals itself.
    player.update();
    player.setCards(Card("S6"), Card("DA"));
    player.setCommunityCards(cardsOf({"C6", "H9", "DJ"}));
    // S6 pairs with C6, so this yields OnePair and (0.14 + 0.06) + 2 points, which the copy test
    // relies on.
    player.score.calculate();
    return player;
}

TEST(Player, FreshPlayer) {
    const Player player("Player 1");
    EXPECT_EQ(player.name, "Player 1");
    EXPECT_EQ(player.wins, 0);
    EXPECT_EQ(player.losses, 0);
    EXPECT_EQ(player.draws, 0);
    EXPECT_EQ(player.chips, 1000);
    EXPECT_TRUE(player.cards.empty());
    EXPECT_TRUE(player.communityCards.empty());
    expectFreshScore(player.score);
}

TEST(Player, UpdateWithoutCountedDealsGivesNaN) {
    Player player("Player 1");
    player.update();
    // NaN compares unequal even to itself, so isnan is used in place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(player.winPercentage));
    EXPECT_TRUE(std::isnan(player.lossPercentage));
    EXPECT_TRUE(std::isnan(player.drawPercentage));
}

TEST(Player, UpdateComputesPercentagesDivisionFirst) {
    struct Counts {
        int wins, losses, draws;
        double win, loss, draw;
    };
    // 1 / 3 * 100 and 100 / 3 differ in the last bit; the division comes first.
    const std::vector<Counts> cases = {
        {1, 3, 0, 25, 75, 0},
        {0, 0, 4, 0, 0, 100},
        {1, 2, 0, 1.0 / 3.0 * 100, 2.0 / 3.0 * 100, 0},
        {1, 5, 1, 1.0 / 7.0 * 100, 5.0 / 7.0 * 100, 1.0 / 7.0 * 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " " + std::to_string(c.losses) + " " + std::to_string(c.draws));
        Player player("Player 1");
        player.wins = c.wins;
        player.losses = c.losses;
        player.draws = c.draws;
        player.update();
        // Compared without a tolerance on purpose: a near match would hide a change in the order
        // of operations.
        EXPECT_EQ(player.winPercentage, c.win);
        EXPECT_EQ(player.lossPercentage, c.loss);
        EXPECT_EQ(player.drawPercentage, c.draw);
        EXPECT_EQ(player.wins, c.wins);
    }
}

TEST(Player, ResetDropsTheDealAndKeepsTheRest) {
    Player player = playedPlayer();
    const Player before = player;
    player.reset();
    EXPECT_EQ(player.wins, 2);
    EXPECT_EQ(player.losses, 5);
    EXPECT_EQ(player.draws, 1);
    EXPECT_EQ(player.chips, 640);
    EXPECT_EQ(player.winPercentage, before.winPercentage);
    EXPECT_EQ(player.lossPercentage, before.lossPercentage);
    EXPECT_EQ(player.drawPercentage, before.drawPercentage);
    EXPECT_EQ(player.name, "Player 2");
    EXPECT_TRUE(player.cards.empty());
    EXPECT_TRUE(player.communityCards.empty());
    expectFreshScore(player.score);
}

TEST(Player, SetCardsHandsAllHeldCardsToTheScore) {
    Player player("Player 1");
    player.setCards(Card("S6"), Card("DA"));
    EXPECT_EQ(codesOf(player.cards), (std::vector<std::string>{"S6", "DA"}));
    EXPECT_EQ(codesOf(player.score.playerCards), (std::vector<std::string>{"S6", "DA"}));

    // The second call grows the player's list to four cards and hands that whole list to the
    // score, which appends it to the two it already had. Hence six entries, with S6 and DA twice.
    player.setCards(Card("C2"), Card("H9"));
    EXPECT_EQ(codesOf(player.cards), (std::vector<std::string>{"S6", "DA", "C2", "H9"}));
    const std::vector<std::string> six = {"S6", "DA", "S6", "DA", "C2", "H9"};
    EXPECT_EQ(codesOf(player.score.playerCards), six);
    EXPECT_EQ(codesOf(player.score.cards), six);
}

TEST(Player, SetCommunityCardsReplacesTheListAndAddsNewCardsOnce) {
    Player player("Player 1");
    player.setCards(Card("S6"), Card("DA"));
    player.setCommunityCards(cardsOf({"C2", "H9", "DJ"}));
    // Repeats three cards and adds SK; the score must take only SK, or its list would hold
    // duplicates that count as pairs.
    player.setCommunityCards(cardsOf({"C2", "H9", "DJ", "SK"}));
    EXPECT_EQ(codesOf(player.communityCards), (std::vector<std::string>{"C2", "H9", "DJ", "SK"}));
    EXPECT_EQ(codesOf(player.score.communityCards), (std::vector<std::string>{"C2", "H9", "DJ", "SK"}));
    EXPECT_EQ(codesOf(player.score.cards), (std::vector<std::string>{"S6", "DA", "C2", "H9", "DJ", "SK"}));

    // The player's list is replaced, not appended to.
    player.setCommunityCards(cardsOf({"H3"}));
    EXPECT_EQ(codesOf(player.communityCards), (std::vector<std::string>{"H3"}));
}

TEST(Player, HooksChangeNothingAndShowDownIsUpdate) {
    Player player = playedPlayer();
    player.wins += 3;  // counters that the percentages do not reflect yet
    const Player before = player;
    player.thePreFlop();
    player.theFlop();
    player.theTurn();
    player.theRiver();
    expectSamePlayer(player, before);

    // An updated copy serves as the expected result, so showDown is held to exactly what update
    // does. With three more wins that is 5 of 11 deals.
    Player updated = before;
    updated.update();
    player.showDown();
    expectSamePlayer(player, updated);
    EXPECT_EQ(player.winPercentage, 5.0 / 11.0 * 100);

    Player fresh("Player 1");
    fresh.showDown();
    EXPECT_TRUE(std::isnan(fresh.winPercentage));
}

TEST(Player, CopyCarriesTheEvaluationAndIsIndependent) {
    const Player source = playedPlayer();
    // Stops the test if the source has no evaluated hand, since the copy would then prove nothing
    // about carrying one.
    ASSERT_EQ(source.score.handName, "OnePair");
    Player copy(source);
    expectSamePlayer(copy, source);

    // Changes the copy only; the checks on the source below would fail if the two shared state.
    copy.reset();
    copy.wins = 0;
    EXPECT_EQ(source.score.handName, "OnePair");
    EXPECT_EQ(source.score.points, (0.14 + 0.06) + 2);
    EXPECT_EQ(source.cards.size(), 2u);
    EXPECT_EQ(source.wins, 2);

    Player assigned("John Doe");
    assigned = source;
    expectSamePlayer(assigned, source);
}

}  // namespace
