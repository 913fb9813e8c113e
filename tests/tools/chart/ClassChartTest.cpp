#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/ClassChart.hpp"
#include "chart/ExactChart.hpp"

using namespace chart;
using exact::RuleSet;

namespace {

// Each board's scale spans both games' classes on it, rounded outward to
// 5: no cell of an exact chart is clamped, and the charts of one board
// share their colours.
TEST(ClassChart, EachBoardsScaleSpansBothGamesRoundedOutwardToFive) {
    for (const int cards : {3, 5}) {
        SCOPED_TRACE(cards);
        double least = 100;
        double most = 0;
        for (const RuleSet game : {RuleSet::These, RuleSet::Standard}) {
            const ClassPercentages classes = classChart(game, cards);
            EXPECT_EQ(classes.size(), 169U);
            for (const auto& [name, values] : classes) {
                ASSERT_EQ(values.size(), 1U) << name;
                least = std::min(least, values[0]);
                most = std::max(most, values[0]);
            }
            const Scale scale = classTexts(game, cards).scale;
            const Scale board = cards == 3 ? flopScale : fullBoardScale;
            EXPECT_EQ(scale.low, board.low);
            EXPECT_EQ(scale.high, board.high);
        }
        const Scale scale = cards == 3 ? flopScale : fullBoardScale;
        EXPECT_EQ(scale.low, 5 * std::floor(least / 5)) << least;
        EXPECT_EQ(scale.high, 5 * std::ceil(most / 5)) << most;
    }
}

// Under these rules on the flop the class table and the starts' exact
// values, which the exact chart draws, are one game.
TEST(ClassChart, TheseRulesOnTheFlopAreTheExactChartsValues) {
    const ClassPercentages table = classChart(RuleSet::These, 3);
    const ExactClasses starts = exactClasses();
    for (const auto& [name, values] : starts.percentages) {
        EXPECT_NEAR(table.at(name).at(0), exactMean(values), 1e-9) << name;
    }
}

// The texts name the game and the board, and the command whose table the
// chart draws.
TEST(ClassChart, TextsNameTheGameTheBoardAndTheCommand) {
    struct Case {
        RuleSet game;
        int cards;
        std::string title;
        std::string source;
        std::string footnote;
    };
    const Case cases[] = {
        {RuleSet::Standard, 5, "Two-card starts against one random hand, full board: equity per class",
         "(exactodds classes --rules standard)", "The classic table: AA 85.2, AKs 67.0, 72o 34.6."},
        {RuleSet::Standard, 3, "Two-card starts against one random hand, flop: equity per class",
         "(exactodds classes --rules standard --cards 5)", ": AA 95.5, "},
        {RuleSet::These, 5, "Two-card starts against one random hand, full board: win percentage per class",
         "Exact under these rules, every full board and every other hand counted (exactodds classes)",
         ": AA 85.6, AKs 67.6, 72o 30.5."},
        {RuleSet::These, 3, "Two-card starts against one random hand, flop: win percentage per class",
         "(exactodds classes --cards 5)", ": AA 95.5, "},
    };
    for (const Case& c : cases) {
        const ChartTexts texts = classTexts(c.game, c.cards);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_NE(texts.source.find(c.source), std::string::npos) << texts.source;
        EXPECT_NE(texts.footnote.find(c.footnote), std::string::npos) << texts.footnote;
        EXPECT_EQ(texts.board, c.cards == 5 ? "full-board" : "flop");
    }
}

}  // namespace
