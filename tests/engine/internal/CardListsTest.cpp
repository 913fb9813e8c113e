// Card lists and the deck order they give, read literally: the list split at
// commas, a piece counting only when it is exactly a deck card's code, each
// counted piece moved to the top in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardLists.hpp"
#include "DeckOrder.hpp"
#include "EngineTestSupport.hpp"

namespace {

using namespace holdem::internal;

std::vector<std::string> codesAt(const DeckPosition* begin, const DeckPosition* end) {
    std::vector<std::string> codes;
    for (auto position = begin; position != end; ++position) codes.push_back(cardCodes()[*position]);
    return codes;
}

struct ListCase {
    std::string cardList;
    std::vector<std::string> top;  // the listed cards, top card first
    std::string shortest;
};

TEST(CardLists, PutTheirCardsOnTopByLastMention) {
    const std::vector<ListCase> cases = {
        {"", {}, ""},
        {"S6", {"S6"}, "S6"},
        {"S6,DA", {"DA", "S6"}, "S6,DA"},
        {"DA,S6,DA", {"DA", "S6"}, "S6,DA"},
        {"S6,DA,S6", {"S6", "DA"}, "DA,S6"},
        {"C2,HA", {"HA", "C2"}, "C2,HA"},
        {"S10,H10", {"H10", "S10"}, "S10,H10"},
        // Pieces that are not exactly a code count for nothing.
        {"S6 ,DA", {"DA"}, "DA"},
        {" S6,s6,S06,S1O,S,10", {}, ""},
        {"X,,S6,", {"S6"}, "S6"},
        {",,,", {}, ""},
        {"S6;DA", {}, ""},
        {"HA,HA,HA", {"HA"}, "HA"},
        {"C3,CA,C2,CA", {"CA", "C2", "C3"}, "C3,C2,CA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("card list \"" + c.cardList + "\"");
        const ListedCards listed = listedCards(c.cardList);
        EXPECT_EQ(codesAt(listed.begin(), listed.end()), c.top);
        EXPECT_EQ(shortestCardList(c.cardList), c.shortest);
        // The unshuffled deck: the listed cards, then the others in
        // kind-major order.
        std::vector<std::string> expected = c.top;
        for (const auto& code : cardCodes()) {
            if (std::find(c.top.begin(), c.top.end(), code) == c.top.end()) expected.push_back(code);
        }
        const DeckOrder order = deckOrder(listed, false);
        EXPECT_EQ(codesAt(order.data(), order.data() + order.size()), expected);
    }
}

// A shuffled order holds every card once and keeps the listed cards on top.
TEST(DeckOrder, ShuffledOrdersAreOrdersOfAllCards) {
    const ListedCards listed = listedCards("S6,DA");
    for (int round = 0; round < 50; ++round) {
        const DeckOrder order = deckOrder(listed, true);
        std::vector<std::string> codes = codesAt(order.data(), order.data() + order.size());
        EXPECT_EQ(codes[0], "DA");
        EXPECT_EQ(codes[1], "S6");
        std::sort(codes.begin(), codes.end());
        std::vector<std::string> all = cardCodes();
        std::sort(all.begin(), all.end());
        ASSERT_EQ(codes, all);
    }
}

}  // namespace
