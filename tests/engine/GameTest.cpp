#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.hpp"
#include "Game.hpp"

namespace {

// A card list naming all 52 codes, so that even a shuffled deck built from it
// deals `dealt` first, in this order, and then the other cards in kind-major
// order. The last-listed card is dealt first, so the list runs backwards.
std::string listDealing(const std::vector<std::string>& dealt) {
    std::vector<std::string> order = dealt;
    for (const auto& code : cardCodes()) {
        if (std::find(dealt.begin(), dealt.end(), code) == dealt.end()) order.push_back(code);
    }
    std::string list;
    for (auto it = order.rbegin(); it != order.rend(); ++it) list += (list.empty() ? "" : ",") + *it;
    return list;
}

// A full card list in an order drawn at random.
std::string randomFullList(std::mt19937& random) {
    auto codes = cardCodes();
    std::shuffle(codes.begin(), codes.end(), random);
    return listDealing(codes);
}

// Every member of two tables: seats, community cards, deck, winner record.
void expectSameGame(const Game& actual, const Game& expected) { expectSame(actual, expected); }

// The steps that play and playTheFlop consist of, one by one.
void playStageByStage(Game& game, const std::string& cardList, bool fullDeal) {
    game.start(cardList);
    game.thePreFlop();
    game.theFlop();
    if (fullDeal) {
        game.theTurn();
        game.theRiver();
        game.showdown();
    }
    game.updatePlayerStatistics();
}

// Checks that a deal handed out distinct cards, kept the rest in the deck
// and gave every player the table's community cards.
void expectConsistentDeal(const Game& game, std::size_t communityCount) {
    ASSERT_EQ(game.communityCards.size(), communityCount);
    std::set<std::string> seen;
    for (const auto& player : game.players) {
        ASSERT_EQ(player.cards.size(), 2u);
        for (const auto& card : player.cards) seen.insert(card.code);
        EXPECT_EQ(codesOf(player.communityCards), codesOf(game.communityCards));
        EXPECT_EQ(codesOf(player.score.playerCards), codesOf(player.cards));
        EXPECT_EQ(codesOf(player.score.communityCards), codesOf(game.communityCards));
        EXPECT_EQ(player.score.cards.size(), 2 + communityCount);
        EXPECT_FALSE(player.score.handName.empty());
    }
    for (const auto& card : game.communityCards) seen.insert(card.code);
    const std::size_t dealt = 2 * game.players.size() + communityCount;
    EXPECT_EQ(seen.size(), dealt);
    EXPECT_EQ(game.deck.cardCount, 52 - dealt);
    EXPECT_EQ(game.deck.cards.size(), 52 - dealt);
    for (const auto& card : game.deck.cards) seen.insert(card.code);
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Game, FullCardListFixesTheDealingOrderOfAShuffledDeck) {
    std::mt19937 random(std::random_device{}());
    const std::string list = randomFullList(random);
    const std::vector<std::string> dealt = {"H7", "C2", "SA", "D10"};
    Deck first(listDealing(dealt), true);
    Deck second(list, true);
    const Deck again(list, true);
    for (const auto& code : dealt) EXPECT_EQ(first.getCard().code, code);
    EXPECT_EQ(first.getCard().code, "C3");
    EXPECT_EQ(codesOf(second.cards), codesOf(again.cards));
}

TEST(Game, Construction) {
    const Game game(3);
    EXPECT_EQ(game.playerCount, 3);
    ASSERT_EQ(game.players.size(), 3u);
    // Every seat a fresh player of its name, the winner record one of "John
    // Doe"; the fresh player itself is checked in the Player tests.
    for (std::size_t seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        expectSame(game.players[seat], Player("Player " + std::to_string(seat + 1)));
    }
    EXPECT_TRUE(game.communityCards.empty());
    EXPECT_EQ(game.deck.cardCount, 52u);
    expectSame(game.winner, Player("John Doe"));

    EXPECT_TRUE(Game(0).players.empty());
    const Game negative(-2);
    EXPECT_TRUE(negative.players.empty());
    EXPECT_EQ(negative.playerCount, -2);
    EXPECT_EQ(Game(12).players.back().name, "Player 12");
}

TEST(Game, PlayTheFlopPutsTheCardListInSeatOne) {
    Game game(2);
    game.playTheFlop("S6,DA");
    EXPECT_EQ(codesOf(game.players[0].cards), (std::vector<std::string>{"DA", "S6"}));
    expectConsistentDeal(game, 3);
    for (const auto& player : game.players) {
        EXPECT_EQ(player.score.cards.size(), 5u);
        EXPECT_EQ(player.wins + player.losses + player.draws, 1);
    }

    game.play("DA,S6");
    EXPECT_EQ(codesOf(game.players[0].cards), (std::vector<std::string>{"S6", "DA"}));
    expectConsistentDeal(game, 5);
    for (const auto& player : game.players) {
        EXPECT_EQ(player.score.cards.size(), 7u);
        EXPECT_EQ(player.wins + player.losses + player.draws, 2);
    }
}

TEST(Game, ListedCardsContinueIntoLaterSeatsAndTheBoard) {
    Game game(2);
    game.play(listDealing({"C2", "D3", "S4", "H5", "C9", "DJ", "SK", "H7", "CA"}));
    EXPECT_EQ(codesOf(game.players[0].cards), (std::vector<std::string>{"C2", "D3"}));
    EXPECT_EQ(codesOf(game.players[1].cards), (std::vector<std::string>{"S4", "H5"}));
    EXPECT_EQ(codesOf(game.communityCards), (std::vector<std::string>{"C9", "DJ", "SK", "H7", "CA"}));
    EXPECT_EQ(game.deck.cards.front().code, "C3");
}

TEST(Game, EveryDealUsesItsOwnCardList) {
    struct Deal {
        std::string cardList;
        std::vector<std::string> seatOne;  // empty: random cards
    };
    const std::vector<Deal> deals = {
        {"S6,DA", {"DA", "S6"}},   {"S6,DA", {"DA", "S6"}}, {"S6", {"S6"}}, {"DA,S6", {"S6", "DA"}}, {"", {}},
        {"H10,C2", {"C2", "H10"}}, {"S6,DA", {"DA", "S6"}},
    };
    Game game(2);
    for (const bool fullDeal : {false, true}) {
        for (const auto& deal : deals) {
            SCOPED_TRACE(deal.cardList + (fullDeal ? " play" : " playTheFlop"));
            fullDeal ? game.play(deal.cardList) : game.playTheFlop(deal.cardList);
            const auto held = codesOf(game.players[0].cards);
            EXPECT_EQ(std::vector<std::string>(held.begin(), held.begin() + static_cast<long>(deal.seatOne.size())),
                      deal.seatOne);
            expectConsistentDeal(game, fullDeal ? 5 : 3);
        }
    }
}

struct TieCase {
    const char* what;
    std::vector<std::vector<std::string>> holeCards;  // per seat
    std::vector<std::string> community;               // 3 cards: flop-only deal, 5: full deal
    std::string outcomes;                             // per seat: W win, D draw, L loss
};

TEST(Game, TieRule) {
    const std::vector<TieCase> cases = {
        {"two seats tie", {{"C2", "D3"}, {"S2", "H3"}}, {"H7", "C9", "DJ"}, "DW"},
        {"seat 1 alone best", {{"CA", "DA"}, {"S2", "H3"}}, {"H7", "C9", "DJ"}, "WL"},
        {"seat 2 alone best", {{"S2", "H3"}, {"CA", "DA"}}, {"H7", "C9", "DJ"}, "LW"},
        {"seats 1 and 3 share the best", {{"CK", "DQ"}, {"C2", "D3"}, {"SK", "HQ"}}, {"S7", "D9", "H5"}, "DLW"},
        {"seats 1 and 2 share the best", {{"CK", "DQ"}, {"SK", "HQ"}, {"C2", "D3"}}, {"S7", "D9", "H5"}, "DWL"},
        {"three seats equal", {{"C2", "D3"}, {"D2", "S3"}, {"S2", "H3"}}, {"H7", "C9", "DJ"}, "DDW"},
        {"four seats equal, full deal",
         {{"C2", "D3"}, {"D2", "S3"}, {"S2", "H3"}, {"H2", "C3"}},
         {"H7", "C9", "DJ", "SK", "D5"},
         "DDDW"},
        {"same name and card sum tie, full deal", {{"C6", "DA"}, {"S10", "H10"}}, {"H6", "C9", "DJ", "S2", "D4"}, "DW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> dealt;
        for (const auto& hole : c.holeCards) dealt.insert(dealt.end(), hole.begin(), hole.end());
        dealt.insert(dealt.end(), c.community.begin(), c.community.end());
        const std::string list = listDealing(dealt);
        const bool fullDeal = c.community.size() == 5;
        const std::size_t winnerSeat = c.outcomes.find('W');

        Game game(static_cast<std::int32_t>(c.holeCards.size()));
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round == 1 ? "play" : "stage by stage");
            if (round == 1) {
                fullDeal ? game.play(list) : game.playTheFlop(list);
            } else {
                playStageByStage(game, list, fullDeal);
            }
            EXPECT_EQ(codesOf(game.communityCards), c.community);
            for (std::size_t seat = 0; seat < c.holeCards.size(); ++seat) {
                const Player& player = game.players[seat];
                EXPECT_EQ(codesOf(player.cards), c.holeCards[seat]);
                EXPECT_EQ(player.wins, c.outcomes[seat] == 'W' ? round : 0) << "seat " << seat + 1;
                EXPECT_EQ(player.draws, c.outcomes[seat] == 'D' ? round : 0) << "seat " << seat + 1;
                EXPECT_EQ(player.losses, c.outcomes[seat] == 'L' ? round : 0) << "seat " << seat + 1;
            }
            EXPECT_EQ(game.winner.name, "Player " + std::to_string(winnerSeat + 1));
            EXPECT_EQ(codesOf(game.winner.cards), c.holeCards[winnerSeat]);
        }
    }
}

TEST(Game, RandomDealsFollowTheTieRule) {
    Game game(4);
    const int deals = 80;
    for (int deal = 1; deal <= deals; ++deal) {
        const bool fullDeal = deal % 2 == 0;
        std::vector<Player> before = game.players;
        fullDeal ? game.play("") : game.playTheFlop("");
        expectConsistentDeal(game, fullDeal ? 5 : 3);

        double best = game.players[0].score.points;
        for (const auto& player : game.players) best = std::max(best, player.score.points);
        std::size_t winnerSeat = 0;
        for (std::size_t seat = 0; seat < game.players.size(); ++seat) {
            if (game.players[seat].score.points == best) winnerSeat = seat;
        }
        EXPECT_EQ(game.winner.name, game.players[winnerSeat].name);
        EXPECT_EQ(game.winner.score.points, best);
        for (std::size_t seat = 0; seat < game.players.size(); ++seat) {
            const Player& now = game.players[seat];
            const Player& was = before[seat];
            const bool equal = now.score.points == best;
            EXPECT_EQ(now.wins - was.wins, seat == winnerSeat ? 1 : 0);
            EXPECT_EQ(now.draws - was.draws, equal && seat != winnerSeat ? 1 : 0);
            EXPECT_EQ(now.losses - was.losses, equal ? 0 : 1);
        }
    }
    int wins = 0;
    for (const auto& player : game.players) {
        wins += player.wins;
        EXPECT_EQ(player.wins + player.losses + player.draws, deals);
    }
    EXPECT_EQ(wins, deals);
}

TEST(Game, PercentagesLagOneDeal) {
    Game game(3);
    game.playTheFlop("");
    for (const auto& player : game.players) {
        EXPECT_TRUE(std::isnan(player.winPercentage));
        EXPECT_TRUE(std::isnan(player.lossPercentage));
        EXPECT_TRUE(std::isnan(player.drawPercentage));
    }
    std::vector<Player> afterFirst = game.players;
    game.play("");
    for (std::size_t seat = 0; seat < 3; ++seat) {
        const Player& player = game.players[seat];
        EXPECT_EQ(player.winPercentage, afterFirst[seat].wins * 100.0);
        EXPECT_EQ(player.lossPercentage, afterFirst[seat].losses * 100.0);
        EXPECT_EQ(player.drawPercentage, afterFirst[seat].draws * 100.0);
    }
    std::vector<Player> afterSecond = game.players;
    game.playTheFlop("");
    for (std::size_t seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(game.players[seat].winPercentage, afterSecond[seat].wins / 2.0 * 100);
        EXPECT_EQ(game.players[seat].lossPercentage, afterSecond[seat].losses / 2.0 * 100);
    }
}

TEST(Game, WinnerRecordIsTheWinningSeatBeforeCounting) {
    Game game(3);
    game.play("");
    game.playTheFlop("");
    game.players[2].chips = 777;
    // Seat 3 holds the only pair.
    game.play(listDealing({"C2", "D3", "S4", "H5", "CA", "DA", "H9", "CJ", "SK", "D7", "H6"}));
    const Player& winner = game.winner;
    ASSERT_EQ(winner.name, "Player 3");
    EXPECT_EQ(winner.chips, 777);
    EXPECT_FALSE(std::isnan(winner.winPercentage));
    EXPECT_EQ(winner.winPercentage, static_cast<double>(winner.wins) / 2 * 100);
    EXPECT_EQ(winner.score.handName, "OnePair");
    // Every member is the seat's but the win counted after the copy.
    Player seat = game.players[2];
    --seat.wins;
    expectSamePlayer(winner, seat);

    // A new deal leaves the record alone until it is decided.
    game.start("");
    EXPECT_EQ(game.winner.name, "Player 3");
    EXPECT_EQ(codesOf(game.winner.cards), (std::vector<std::string>{"CA", "DA"}));
}

TEST(Game, MoveAssignmentOfANewTableRestarts) {
    Game game(3);
    for (int deal = 0; deal < 5; ++deal) game.play("");
    ASSERT_NE(game.winner.name, "John Doe");
    game = Game(2);
    EXPECT_EQ(game.playerCount, 2);
    ASSERT_EQ(game.players.size(), 2u);
    EXPECT_EQ(game.players[1].name, "Player 2");
    for (const auto& player : game.players) {
        EXPECT_EQ(player.wins + player.losses + player.draws, 0);
        EXPECT_TRUE(player.cards.empty());
    }
    EXPECT_TRUE(game.communityCards.empty());
    EXPECT_EQ(game.winner.name, "John Doe");
    EXPECT_TRUE(game.winner.cards.empty());
    EXPECT_EQ(game.deck.cardCount, 52u);
    game.playTheFlop("");
    EXPECT_EQ(game.players[0].wins + game.players[1].wins, 1);
}

// A deal that needs more cards than a deck holds throws before it changes
// anything: the table stays as the last deal (or the constructor) left it.
TEST(Game, TooManyPlayersForTheDeckThrowUpFront) {
    for (const int players : {25, 26, 30}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        Game game(players);
        const Game before = game;
        EXPECT_THROW(game.playTheFlop(""), std::out_of_range);
        EXPECT_THROW(game.play("S6,DA"), std::out_of_range);
        expectSameGame(game, before);
    }
    Game full(24);
    full.playTheFlop("");
    full.players[3].chips = 5;
    const Game before = full;
    EXPECT_THROW(full.play(""), std::out_of_range);
    expectSameGame(full, before);
    // The steps taken one by one run out of cards in the deck instead.
    Game tooMany(27);
    EXPECT_THROW(tooMany.start(""), std::out_of_range);
}

// Changes a caller may make to a table's members between deals: cards of
// other texts and counts, changed deck texts. A deal must leave the table as
// a deal over untouched members would.
void tamperWith(Game& game, int how) {
    const Card odd("X12345");
    switch (how % 4) {
        case 0:
            game.deck.kinds[0] = "Clubs";
            game.deck.values.pop_back();
            game.deck.cards.resize(3, odd);
            game.communityCards.clear();
            break;
        case 1:
            for (auto& player : game.players) {
                player.cards.push_back(odd);
                player.communityCards.assign(7, Card("H10"));
                player.score.cards.front().kind = "";
                player.score.playerCards.clear();
                player.score.handName = "Nothing at all, not even a pair";
            }
            break;
        case 2:
            game.deck.cards.assign(60, Card("S10"));
            game.deck.values = {"1"};
            game.winner.cards.assign(4, odd);
            game.winner.score.communityCards.front().value = "1000";
            break;
        default: break;
    }
}

// play and playTheFlop against their steps run one by one, on the same
// dealing order, compared member by member over several deals, also after
// the members were changed between deals.
TEST(Game, OnePassDealsEqualTheStageByStageSequence) {
    std::mt19937 random(std::random_device{}());
    for (const int players : {1, 2, 5, 23, 24}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        Game onePass(players);
        Game stages(players);
        for (int deal = 0; deal < 10; ++deal) {
            const bool fullDeal = players <= 23 && deal % 2 == 0;
            const std::string list = randomFullList(random);
            SCOPED_TRACE((fullDeal ? "play " : "playTheFlop ") + list + ", changed " + std::to_string(deal));
            if (deal > 0) tamperWith(onePass, deal);
            fullDeal ? onePass.play(list) : onePass.playTheFlop(list);
            playStageByStage(stages, list, fullDeal);
            expectSameGame(onePass, stages);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// A one-pass deal judges its hands from the positions dealt, a deal taken
// step by step with the evaluator over the cards: each hand name, and the
// near misses of this system's rules, dealt to one seat as hole cards and
// then the board.
TEST(Game, OnePassDealJudgesEveryHandAsTheEvaluatorDoes) {
    const struct {
        std::vector<std::string> dealt;
        const char* handName;
    } hands[] = {
        {{"HA", "HK", "HQ", "HJ", "H10", "C2", "D3"}, "RoyalFlush"},
        {{"S5", "S6", "S7", "S8", "S9", "C2", "DK"}, "StraightFlush"},
        {{"C9", "D9", "S9", "H9", "C2", "D5", "SK"}, "FourOfAKind"},
        {{"C9", "D9", "S9", "H4", "C4", "D5", "SK"}, "FullHouse"},
        {{"C9", "D9", "S9", "H4", "C4", "D4", "SK"}, "ThreeOfAKind"},  // no number exactly twice
        {{"C2", "C5", "C7", "C9", "CJ", "D3", "H4"}, "Flush"},
        {{"C2", "C5", "C7", "C9", "CJ", "CK", "H4"}, "HighCard"},  // six of a kind is no flush
        {{"C5", "D6", "S7", "H8", "C9", "D2", "SK"}, "Straight"},
        {{"CA", "D2", "S3", "H4", "C5", "D9", "SK"}, "HighCard"},  // the ace is high only
        {{"C9", "D9", "S9", "H2", "C4", "D6", "SK"}, "ThreeOfAKind"},
        {{"C9", "D9", "S4", "H4", "C2", "D6", "SK"}, "TwoPair"},
        {{"C9", "D9", "S4", "H2", "C6", "D8", "SK"}, "OnePair"},
        {{"C2", "D4", "S6", "H8", "C10", "DQ", "SK"}, "HighCard"},
    };
    for (const auto& hand : hands) {
        const std::string list = listDealing(hand.dealt);
        SCOPED_TRACE(list);
        Game onePass(1);
        Game stages(1);
        onePass.play(list);
        playStageByStage(stages, list, true);
        EXPECT_EQ(onePass.players[0].score.handName, hand.handName);
        expectSameGame(onePass, stages);
    }
}

}  // namespace
