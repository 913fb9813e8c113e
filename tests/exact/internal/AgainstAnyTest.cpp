// Every pair against a random hand over one set of community cards, against
// a plain count of every deal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AgainstAny.hpp"
#include "Card.hpp"

namespace {

using exact::CardMask;

CardMask cardsOf(const std::string& codes) {
    CardMask cards = 0;
    std::istringstream list(codes);
    for (std::string code; std::getline(list, code, ',');) cards |= exact::cardBit(exact::cardIndex(Card(code)));
    return cards;
}

// Each pair of the cards left against each disjoint pair, one at a time.
exact::internal::PairOdds plainCount(exact::Game game, CardMask community, CardMask dead) {
    exact::internal::PairOdds odds;
    const auto open = [&](int card) { return ((community | dead) & exact::cardBit(card)) == 0; };
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            if (!open(a) || !open(b)) continue;
            const auto pair = static_cast<std::size_t>(exact::internal::pairIndex(a, b));
            const auto mine = exact::seatValue(game, community, a, b);
            for (int c = 0; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    if (!open(c) || !open(d) || c == a || c == b || d == a || d == b) continue;
                    const auto theirs = exact::seatValue(game, community, c, d);
                    odds.deals[pair] += 1;
                    odds.wins[pair] += mine > theirs ? 1 : 0;
                    odds.ties[pair] += mine == theirs ? 1 : 0;
                }
            }
        }
    }
    return odds;
}

TEST(AgainstAny, EveryPairOnOneBoardAsAPlainCountFindsIt) {
    struct Case {
        const char* community;
        const char* dead;
    };
    // No kind of three; a kind of three, four and five on the board; a
    // flop with a kind of three; a paired board; dead cards.
    const Case cases[] = {
        {"CA,D7,S7,H2,C9", ""},          {"CA,CK,C4,D4,S9", ""}, {"S2,S3,S4,S5,HA", ""},
        {"H10,HJ,HQ,HK,HA", ""},         {"D9,D10,D2", ""},      {"C8,D8,S8,H3,C3", "DA,SA,HK"},
        {"CQ,C7,C2,DJ,S10", "C3,C4,DK"},
    };
    for (const exact::Game game : {exact::Game::Standard, exact::Game::These}) {
        for (const Case& c : cases) {
            const CardMask community = cardsOf(c.community);
            const CardMask dead = *c.dead == '\0' ? 0 : cardsOf(c.dead);
            exact::internal::PairOdds swept;
            exact::internal::PairSweep sweep;
            exact::internal::addCommunity(game, community, dead, 1, sweep, swept);
            const exact::internal::PairOdds plain = plainCount(game, community, dead);
            EXPECT_EQ(swept.deals, plain.deals) << c.community;
            EXPECT_EQ(swept.wins, plain.wins) << c.community;
            EXPECT_EQ(swept.ties, plain.ties) << c.community;
        }
    }
}

}  // namespace
