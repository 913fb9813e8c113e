// The program `test`: the card pictures the renderer draws.
#include <gtest/gtest.h>

#include "ProgramRuns.hpp"

// Runs the program once with empty standard input and compares its whole output in one piece, so
// the blanks that end a line count as much as the frames. In the row, three blanks follow every
// card, even the last, and the two-character 10 takes one filler less than a 2.
TEST(Showcase, PrintsTheQueenAndARowOfSeven) {
    EXPECT_EQ(cleanRunOutput("test", ""),
              "________ \n"
              "|Q      |\n"
              "|   C   |\n"
              "|   C   |\n"
              "|   C   |\n"
              "|______Q|\n"
              "                     \n"
              "________    ________    ________    ________    ________    ________    ________    \n"
              "|2      |   |5      |   |3      |   |10     |   |3      |   |2      |   |3      |   \n"
              "|   C   |   |   D   |   |   S   |   |   H   |   |   H   |   |   D   |   |   C   |   \n"
              "|   C   |   |   D   |   |   S   |   |   H   |   |   H   |   |   D   |   |   C   |   \n"
              "|   C   |   |   D   |   |   S   |   |   H   |   |   H   |   |   D   |   |   C   |   \n"
              "|______2|   |______5|   |______3|   |_____10|   |______3|   |______2|   |______3|   \n");
}
