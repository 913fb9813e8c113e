// The deck cards, card lists and the deck order they give, read literally:
// the list split at commas, a piece counting only when it is exactly a deck
// card's code, each counted piece moved to the top in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeckCards.hpp"
#include "EngineTestSupport.hpp"

namespace {

using namespace holdem::internal;

std::vector<std::string> codesAt(const DeckPosition* begin, const DeckPosition* end) {
    std::vector<std::string> codes;
    for (auto position = begin; position != end; ++position) codes.push_back(cardCodes()[*position]);
    return codes;
}

TEST(DeckCards, AreTheUnshuffledDeckInKindMajorOrder) {
    EXPECT_EQ(deckKinds(), std::vector<std::string>(kindLetters.begin(), kindLetters.end()));
    EXPECT_EQ(deckValues(), std::vector<std::string>(valueTexts.begin(), valueTexts.end()));
    ASSERT_EQ(deckCards().size(), deckSize);
    for (std::size_t position = 0; position < deckSize; ++position) {
        const Card& card = deckCards()[position];
        expectSameCard(card, Card(cardCodes()[position]));
        EXPECT_EQ(deckPositionOf(card), static_cast<int>(position)) << card.code;
    }
}

// A card is a deck card only when its kind, value text and number are all a
// deck card's.
TEST(DeckCards, OtherCardsHaveNoDeckPosition) {
    const auto changed = [](const std::string& code, auto change) {
        Card card(code);
        change(card);
        return card;
    };
    const std::vector<Card> others = {
        Card("S010"),
        Card("X5"),
        Card("s5"),
        Card("S1"),
        Card("S15"),
        Card("S"),
        Card("SAA"),
        Card("S1O"),
        Card("CC"),
        Card("H11"),
        Card("D0"),
        Card("10"),
        Card(""),
        changed("SA", [](Card& c) { c.number = 13; }),
        changed("SK", [](Card& c) { c.value = "A"; }),
        changed("S10", [](Card& c) { c.value = "1O"; }),
        changed("S10",
                [](Card& c) {
                    c.value = "T";
                    c.number = 10;
                }),
        changed("H2", [](Card& c) { c.kind = "HH"; }),
        changed("H2", [](Card& c) { c.kind = ""; }),
    };
    for (const auto& card : others)
        EXPECT_EQ(deckPositionOf(card), -1) << card.kind << "|" << card.value << "|" << card.number;
}

struct ListCase {
    std::string cardList;
    std::vector<std::string> top;  // the listed cards, top card first
    std::string shortest;
};

TEST(DeckCards, CardListsPutTheirCardsOnTopByLastMention) {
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
TEST(DeckCards, ShuffledOrdersAreOrdersOfAllCards) {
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

// Deck cards written over whatever a vector holds: more or fewer cards, texts
// of other lengths, cards that are no deck cards.
TEST(DeckCards, HeldDeckCardsReplaceAnyCardsBefore) {
    const std::vector<std::vector<std::string>> before = {
        {},
        {"C2"},
        {"S10", "H10", "D10"},
        {"C2", "D3", "S4", "H5", "C6", "D7", "S8", "H9"},
        {"X", "S2147483647", "", "S010", "10", "HA"},
    };
    const std::vector<std::vector<std::string>> after = {
        {},
        {"H10"},
        {"C2", "S10", "DA"},
        {"D10", "C10", "S10", "H10", "CA"},
        {"C3", "D4", "S5", "H6", "C7", "D8", "S9"},
    };
    for (const auto& held : before) {
        for (const auto& codes : after) {
            SCOPED_TRACE(std::to_string(held.size()) + " cards held, " + std::to_string(codes.size()) + " written");
            std::vector<Card> cards = cardsOf(held);
            std::vector<DeckPosition> positions;
            for (const auto& code : codes) positions.push_back(static_cast<DeckPosition>(deckPosition(code)));
            holdDeckCards(cards, positions.data(), positions.size());
            expectSameCards(cards, cardsOf(codes));
        }
    }
}

}  // namespace
