// The deck cards, and the deck position of a card, read literally.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeckHand.hpp"
#include "DeckTexts.hpp"
#include "EngineTestSupport.hpp"

namespace {

using namespace holdem::internal;

TEST(DeckTexts, AreTheUnshuffledDeckInKindMajorOrder) {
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
TEST(DeckTexts, OtherCardsHaveNoDeckPosition) {
    const auto changed = [](const std::string& code, auto change) {
        Card card(code);
        change(card);
        return card;
    };
    // Texts are assigned from temporaries: assigned from literals here, they
    // draw a false -Wrestrict from g++ 12.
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
        changed("SK", [](Card& c) { c.value = std::string("A"); }),
        changed("S10", [](Card& c) { c.value = std::string("1O"); }),
        changed("S10",
                [](Card& c) {
                    c.value = std::string("T");
                    c.number = 10;
                }),
        changed("H2", [](Card& c) { c.kind = std::string("HH"); }),
        changed("H2", [](Card& c) { c.kind = std::string(); }),
    };
    for (const auto& card : others)
        EXPECT_EQ(deckPositionOf(card), -1) << card.kind << "|" << card.value << "|" << card.number;
}

}  // namespace
