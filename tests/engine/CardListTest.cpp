// The card-list grammar that programs share with the deck: the code check
// against the 52 codes and against what a deck takes, the splitter, and the
// writer.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "CardList.hpp"
#include "Cards.hpp"
#include "Deck.hpp"

namespace {

// A piece is a card code exactly when a deck built from it alone puts that
// card on top, and exactly when it is one of the 52 codes.
TEST(CardList, CodeCheckAgreesWithTheDeck) {
    std::vector<std::string> pieces = {"",
                                       "S",
                                       "6",
                                       "S1",
                                       "S11",
                                       "S06",
                                       "S010",
                                       "s6",
                                       "S6 ",
                                       " S6",
                                       "SA,",
                                       "X5",
                                       "SAA",
                                       "S1O",
                                       "CC",
                                       "10",
                                       "S+6",
                                       "H14",
                                       std::string("S6\0", 3)};
    pieces.insert(pieces.end(), cardCodes().begin(), cardCodes().end());
    for (const auto& piece : pieces) {
        SCOPED_TRACE("\"" + piece + "\"");
        const bool taken = Deck(piece, false).cards.front().code == piece;
        EXPECT_EQ(isCardCode(std::string_view(piece)), taken);
        EXPECT_EQ(isCardCode(std::string_view(piece)), isCardCode(piece));  // the test vocabulary's literal list
    }
}

TEST(CardList, PiecesAreSplitAtEveryComma) {
    struct Case {
        std::string_view list;
        std::vector<std::string_view> pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"S6", {"S6"}},
        {"S6,DA", {"S6", "DA"}},
        {",", {"", ""}},
        {"S6,,DA,", {"S6", "", "DA", ""}},
        {" S6 ;DA", {" S6 ;DA"}},
    };
    for (const auto& [list, pieces] : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << list << "\"");
        std::vector<std::string_view> split;
        forEachCardListPiece(list, [&](std::string_view piece) { split.push_back(piece); });
        EXPECT_EQ(split, pieces);
    }
}

// The written list deals its codes last one first.
TEST(CardList, WrittenListsAreReadBack) {
    EXPECT_EQ(cardListOf({}), "");
    EXPECT_EQ(cardListOf({"S6"}), "S6");
    EXPECT_EQ(cardListOf({"S6", "DA"}), "S6,DA");
    const std::vector<std::string_view> codes = {"C2", "H10", "DA"};
    const std::string list = cardListOf(codes);
    EXPECT_EQ(list, "C2,H10,DA");
    Deck deck(list, true);
    EXPECT_EQ(deck.getCard().code, "DA");
    EXPECT_EQ(deck.getCard().code, "H10");
    EXPECT_EQ(deck.getCard().code, "C2");
}

}  // namespace
