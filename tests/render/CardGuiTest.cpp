/*
 * Compares the text pictures of cards with exact expected output, first single cards, then single
 * lines cut from a picture, then whole rows. A picture is six lines of nine columns. A row puts
 * one line of separators above the pictures and three blanks after each card, so it has seven
 * lines and twelve columns for each card. The row tests build on the others: the last one uses
 * getLine and renderCard to say what a column must contain.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "CardGui.hpp"
#include "Cards.hpp"
#include "Process.hpp"

TEST(CardGui, DrawsTheQueenOfC) {
    CardGui gui;
    EXPECT_EQ(gui.renderCard("CQ"),
              "________ \n"
              "|Q      |\n"
              "|   C   |\n"
              "|   C   |\n"
              "|   C   |\n"
              "|______Q|\n");
}

// The two characters of the ten take the place of one blank and one underscore, so the borders
// stay where they are for the other values.
TEST(CardGui, DrawsTenInTheSameWidth) {
    CardGui gui;
    EXPECT_EQ(gui.renderCard("H10"),
              "________ \n"
              "|10     |\n"
              "|   H   |\n"
              "|   H   |\n"
              "|   H   |\n"
              "|_____10|\n");
}

TEST(CardGui, EveryValueAndKindFillsNineColumns) {
    CardGui gui;
    for (const auto& kind : kindLetters) {
        for (const auto& value : valueTexts) {
            SCOPED_TRACE(kind + value);
            const std::string picture = gui.renderCard(kind + value);
            const auto lines = splitLines(picture);
            ASSERT_EQ(lines.size(), 6u);
            ASSERT_EQ(picture.back(), '\n');
            for (const auto& line : lines) EXPECT_EQ(line.size(), 9u) << line;
            // Between the two bars lie seven columns: one character and six of filling, or the two
            // of "10" and five.
            const std::string padding(value == "10" ? 5 : 6, ' ');
            const std::string underscores(value == "10" ? 5 : 6, '_');
            EXPECT_EQ(lines[1], "|" + value + padding + "|");
            for (std::size_t middle = 2; middle <= 4; ++middle) EXPECT_EQ(lines[middle], "|   " + kind + "   |");
            EXPECT_EQ(lines[5], "|" + underscores + value + "|");
        }
    }
}

TEST(CardGui, GetLineCountsFromOne) {
    CardGui gui;
    const std::string picture = gui.renderCard("CQ");
    struct Case {
        int n;
        std::string line;
    };
    // Line numbers outside 1 to 6 give an empty string and no error, on both sides and far past
    // the end.
    const Case cases[] = {
        {-1, ""}, {0, ""}, {1, "________ "}, {2, "|Q      |"}, {6, "|______Q|"}, {7, ""}, {100, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(gui.getLine(picture, c.n), c.line) << "n = " << c.n;
    // The last line of a text without a final line end is still a line.
    EXPECT_EQ(gui.getLine("a\nb", 2), "b");
    EXPECT_EQ(gui.getLine("a\nb", 3), "");
}

// The line ends do not depend on the cards: one for the separator line and six for the picture
// lines, even when there is nothing to draw.
TEST(CardGui, RowOfNoCardsIsSevenLineEnds) {
    CardGui gui;
    EXPECT_EQ(gui.renderCards({}), std::string(7, '\n'));
}

// The separator line holds three blanks for a card and not its full width, so it is shorter than
// the lines below it.
TEST(CardGui, RowOfOneCardIsItsPictureAfterALineOfSeparator) {
    CardGui gui;
    EXPECT_EQ(gui.renderCards(cardsOf({"CQ"})),
              "   \n"
              "________    \n"
              "|Q      |   \n"
              "|   C   |   \n"
              "|   C   |   \n"
              "|   C   |   \n"
              "|______Q|   \n");
}

TEST(CardGui, RowOfTwoCardsStandsSideBySide) {
    CardGui gui;
    EXPECT_EQ(gui.renderCards(cardsOf({"C2", "H10"})),
              "      \n"
              "________    ________    \n"
              "|2      |   |10     |   \n"
              "|   C   |   |   H   |   \n"
              "|   C   |   |   H   |   \n"
              "|   C   |   |   H   |   \n"
              "|______2|   |_____10|   \n");
}

TEST(CardGui, RowOfSevenCardsKeepsEveryColumnTwelveWide) {
    CardGui gui;
    const auto row = gui.renderCards(cardsOf({"C2", "D5", "S3", "H10", "H3", "D2", "C3"}));
    ASSERT_EQ(row.back(), '\n');
    const auto lines = splitLines(row);
    ASSERT_EQ(lines.size(), 7u);
    // Seven cards give 7 * 3 = 21 blanks here and 7 * 12 = 84 columns in each line below.
    EXPECT_EQ(lines[0], std::string(21, ' '));
    for (std::size_t line = 1; line < lines.size(); ++line) {
        EXPECT_EQ(lines[line].size(), 84u) << "line " << line;
        // Column 4 holds the ten, drawn like the others.
        EXPECT_EQ(lines[line].substr(36, 12), gui.getLine(gui.renderCard("H10"), static_cast<int>(line)) + "   ");
    }
}
