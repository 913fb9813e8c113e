#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "Deck.hpp"
#include "Xml.hpp"
#include "chart/DuoworthFile.hpp"
#include "chart/ExactChart.hpp"
#include "exact/tables/ExactStarts.hpp"

using namespace chart;

namespace {

// Each class's starts, by how many a class of its kind has: 12 for a pair
// (6 pairs of cards in both orders), 8 for a suited class, 24 for an
// offsuit one.
std::size_t startsOf(const std::string& name) { return name.size() == 2 ? 12 : name.back() == 's' ? 8 : 24; }

TEST(ExactChart, EveryOrderedStartOnceInItsClassAndTheClassSpreadOfOneRun) {
    const ExactClasses classes = exactClasses();
    ASSERT_EQ(classes.percentages.size(), 169U);
    EXPECT_EQ(classes.starts, 2652U);
    double total = 0;
    for (const auto& [name, values] : classes.percentages) {
        SCOPED_TRACE(name);
        ASSERT_EQ(values.size(), startsOf(name));
        // The four kinds are interchangeable and the order of the two cards
        // does not count: every start of a class has one value.
        EXPECT_EQ(*std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
        EXPECT_GT(values.front(), 0);
        EXPECT_LT(values.front(), 100);
        // A class mean over n starts of 999 counted deals each, all of one
        // chance p: a binomial spread of 100 sqrt(p (1 - p) / 999), over
        // the root of n.
        const double p = values.front() / 100;
        const double spread = 100 * std::sqrt(p * (1 - p) / 999) / std::sqrt(static_cast<double>(values.size()));
        EXPECT_NEAR(classes.spread.at(name), spread, 1e-12);
        for (const double value : values) total += value;
    }
    EXPECT_NEAR(classes.average, total / 2652, 1e-9);
}

// The chart's document as a map from each cell's class to its fill and
// the texts in it.
std::map<std::string, std::string> cellsOf(const std::vector<std::string>& lines) {
    std::string document;
    for (const auto& line : lines) document += line + "\n";
    std::string error;
    const auto root = parseXml(document, error);
    EXPECT_TRUE(root) << error;
    const XmlElement chart = root.value_or(XmlElement{});
    std::map<std::string, std::string> cells;
    for (const auto* group : chart.all("g")) {
        std::string shown = group->all("rect").at(0)->attribute("fill");
        for (const auto* text : group->all("text")) shown += " " + text->text;
        cells[group->attribute("data-class")] = shown;
    }
    return cells;
}

TEST(ExactChart, CellsAreThoseOfADuoworthFileHoldingTheExactValues) {
    // Every start's exact value written as a duoworth.txt would have it, to
    // the last bit.
    std::ostringstream file;
    file << std::setprecision(17);
    const auto cards = Deck("", false).cards;
    double total = 0;
    for (const Card& first : cards) {
        for (const Card& second : cards) {
            if (first.code == second.code) continue;
            const double mean = exact::startExpectation(first, second).mean;
            file << first.code << "," << second.code << " " << std::setprecision(6) << first.score + second.score * 100
                 << " " << std::setprecision(17) << mean << " %\n";
            total += mean;
        }
    }
    file << "Combinations: 2652 Average score: " << std::setprecision(6) << total / 2652
         << "%\nCorrect: 0 Incorrect: : 2652\n";
    DuoworthFile read;
    ASSERT_EQ(read.parse(file.str()), "");

    const ExactClasses classes = exactClasses();
    const auto exactCells = cellsOf(startChartSvg(classes.percentages, exactTexts(classes)));
    EXPECT_EQ(exactCells.size(), 169U);
    EXPECT_EQ(exactCells, cellsOf(startChartSvg(read.classes(), {"", "", "", "", ""})));
}

TEST(ExactChart, SaysItIsExactAndHowFarARunMoves) {
    const ExactClasses classes = exactClasses();
    const ChartTexts texts = exactTexts(classes);
    EXPECT_EQ(texts.source.rfind("Exact under these rules: Combinations: 2652 Average score: ", 0), 0U) << texts.source;
    EXPECT_NE(texts.footnote.find("Exact values"), std::string::npos) << texts.footnote;
    // The least and the largest spread of a class mean, to two decimals.
    double least = 100;
    double most = 0;
    for (const auto& [name, spread] : classes.spread) {
        least = std::min(least, spread);
        most = std::max(most, spread);
    }
    std::ostringstream range;
    range << std::fixed << std::setprecision(2) << least << " to " << most << " points";
    EXPECT_NE(texts.footnote.find(range.str()), std::string::npos) << texts.footnote;
    EXPECT_EQ(texts.emptyCell, "");
}

}  // namespace
