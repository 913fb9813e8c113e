// The check's statistics on the programs' own lines, against computations
// of their own: each spread against its law summed another way, each bound
// against its closed form, and the whole file's bound on synthetic runs
// drawn from the exact laws at a testing level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Binomial.hpp"
#include "CheckTable.hpp"
#include "Printers.hpp"
#include "RunTexts.hpp"
#include "exact/check/RunCheck.hpp"
#include "exact/laws/Tails.hpp"
#include "exact/tables/StartValues.hpp"

namespace {

std::string tableOf(const std::string& program, const std::string& text, int& status, double fileChance = 1e-6) {
    std::ostringstream out;
    status = exactodds::checkRun(program, text, out, exact::RuleSet::These, fileChance).status;
    return joinedRows(out.str());
}

// The row of the table whose name is `label` (the first).
std::string rowOf(const std::string& table, const std::string& label) {
    std::istringstream rows(table);
    for (std::string row; std::getline(rows, row);) {
        if (row.find("  " + label) != std::string::npos && row.ends_with(label)) return row;
        if (row.find("  " + label + "  <-") != std::string::npos) return row;
    }
    return "";
}

TEST(RunCheckStatisticsLong, CountSpreadsAreTheirLawsSummed) {
    // handcensus: the closed-form spread of A + 2B against the law's own.
    for (const exact::ExactLine& line : exact::exactValues("handcensus")[0].lines) {
        const exact::CountLaw& law = line.spread.counts;
        EXPECT_NEAR(law.mean() * line.spread.perCount, line.mean, 1e-9 * line.mean) << line.label;
        EXPECT_NEAR(std::sqrt(law.variance()) * line.spread.perCount, line.sd, 1e-7 * line.sd) << line.label;
    }
    // The starts duowinners prints, and duoworth's Correct: sums of the
    // starts' chances above 50, over all 676 and over the 992 of both cards
    // 7 or higher (8 numbers of 4 kinds: 32 cards, 32 * 31 ordered).
    for (const std::string program : {"duowinners", "duoworth"}) {
        const auto& blocks = exact::exactValues(program);
        const exact::ExactLine& line = blocks[1].lines[1];
        std::vector<double> chances;
        for (const exact::ExactLine& start : blocks[0].lines) {
            if (program == "duowinners" || bothSevenOrHigher(start.label)) chances.push_back(start.chanceAbove50);
        }
        EXPECT_EQ(chances.size(), program == "duowinners" ? 676u : 992u);
        double mean = 0;
        double variance = 0;
        for (const double p : chances) {
            mean += p;
            variance += p * (1 - p);
        }
        EXPECT_NEAR(line.mean, mean, 1e-9 * mean) << program;
        EXPECT_NEAR(line.sd, std::sqrt(variance), 1e-9) << program;
        EXPECT_NEAR(line.spread.counts.mean(), mean, 1e-9 * mean) << program;
        EXPECT_NEAR(line.spread.counts.variance(), variance, 1e-7 * variance) << program;
    }
}

TEST(RunCheckStatisticsLong, TheAveragesBoundIsBernsteinsAtTheFilesShare) {
    // The average of duotally's 676 starts moves by at most 100 / 999 / 676
    // for one deal; the file's million-th shared among its 677 lines.
    int status = 0;
    const std::string table = tableOf("duotally", startsText("duotally"), status);
    ASSERT_EQ(status, 0) << table.substr(table.size() - 300);
    const exact::ExactLine& average = exact::exactValues("duotally")[1].lines[0];
    const double step = 100.0 / 999 / 676;
    const double l = std::log(2 / (1e-6 / 677));
    const double reach = step * l / 3 + std::sqrt(step * l / 3 * step * l / 3 + 2 * l * average.sd * average.sd);
    std::ostringstream bound;
    bound << std::round(-reach / average.sd * 100) / 100 << " to " << std::round(reach / average.sd * 100) / 100;
    EXPECT_NE(rowOf(table, "Combinations").find(bound.str()), std::string::npos)
        << rowOf(table, "Combinations") << " vs " << bound.str();
}

TEST(RunCheckStatisticsLong, AFailingUnprintedStartIsInTheTable) {
    int status = 0;
    const std::string table = tableOf("duowinners", summaryLine(676, 676 * 49.486), status);
    EXPECT_EQ(status, 1);
    const std::string row = rowOf(table, "SA,HA");
    EXPECT_NE(row.find("(none)"), std::string::npos) << table.substr(0, 600);
    EXPECT_NE(row.find("<- outside the bound"), std::string::npos) << row;
}

TEST(RunCheckStatisticsLong, AStartPrintedAtFiveHundredOf999IsAbove50) {
    const auto& starts = exact::exactValues("duowinners")[0].lines;
    std::size_t even = 0;
    while (even < starts.size() && std::fabs(starts[even].mean - 50) > 1) ++even;
    ASSERT_LT(even, starts.size());
    int status = 0;
    const std::string table = tableOf("duowinners", startsText("duowinners", {{even, 500}}), status);
    EXPECT_EQ(status, 0) << rowOf(table, starts[even].label);
    EXPECT_NE(rowOf(table, starts[even].label).find(" 50.0501 "), std::string::npos) << table.substr(0, 600);
    EXPECT_EQ(exact::internal::leastCountAbove50(), 500);
}

TEST(RunCheckStatisticsLong, TheWrongRulesMoveTheFlopsStraightsToo) {
    // With the ace also low, A 2 3 4 5 is a straight: more straights in the
    // flop block as in the showdown.
    for (const std::size_t block : {0u, 1u}) {
        const auto& written = exact::exactValues("wintally")[block].lines;
        const auto& wrong = exact::exactValues("wintally", exact::RuleSet::AceAlsoLow)[block].lines;
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (written[i].label == "Straight") {
                EXPECT_GT(wrong[i].mean, written[i].mean + 0.05) << block;
            }
        }
    }
}

// The chance that a start drawn with chance `drawn` falls outside what its
// line accepts at `bound`: the counts whose doubled tail under `chance` is
// below it, summed here term by term.
double outsideChance(double chance, double drawn, double bound) {
    std::vector<double> terms(1000);
    for (int k = 0; k <= 999; ++k) terms[static_cast<std::size_t>(k)] = binomialTerm(999, chance, k);
    std::vector<double> below(1000), above(1000);
    double sum = 0;
    for (std::size_t k = 0; k < 1000; ++k) below[k] = sum += terms[k];
    sum = 0;
    for (std::size_t k = 1000; k-- > 0;) above[k] = sum += terms[k];
    double outside = 0;
    for (int k = 0; k <= 999; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (2 * std::min(below[i], above[i]) < bound) outside += binomialTerm(999, drawn, k);
    }
    return outside;
}

// duotally runs drawn from the exact laws (start `shifted` moved by `shift`
// sd): the share the check rejects at a testing level of 0.2, against the
// share predicted from the laws, within 6 sd of the count of runs.
void expectRejectedAtItsRate(std::size_t shifted, double shift) {
    constexpr double level = 0.2;
    constexpr int runs = 300;
    const auto& starts = exact::exactValues("duotally")[0].lines;
    const double bound = level / static_cast<double>(starts.size() + 1);
    double accepted = 1;
    std::vector<double> drawn;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const double p = starts[i].spread.chance;
        drawn.push_back(i == shifted ? p + shift * starts[i].sd / 100 : p);
        accepted *= 1 - outsideChance(p, drawn.back(), bound);
    }
    const double predicted = 1 - accepted;
    std::mt19937 random{std::random_device{}()};
    int rejected = 0;
    for (int run = 0; run < runs; ++run) {
        std::map<std::size_t, long> counts;
        for (std::size_t i = 0; i < starts.size(); ++i)
            counts[i] = std::binomial_distribution<long>(999, drawn[i])(random);
        int status = 0;
        tableOf("duotally", startsText("duotally", counts), status, level);
        ASSERT_NE(status, 2);
        rejected += status;
    }
    const double sd = std::sqrt(runs * predicted * (1 - predicted));
    EXPECT_NEAR(rejected, runs * predicted, 6 * sd + 1) << "predicted " << predicted << " for a shift of " << shift;
}

TEST(RunCheckStatisticsLong, HonestRunsAreRejectedAtTheLevelAndShiftedOnesAtTheirRate) {
    expectRejectedAtItsRate(0, 0);
    expectRejectedAtItsRate(100, 4.5);
}

double chanceAtMost(const exact::ExactLine& line, long k) {
    if (line.spread.law == exact::Spread::Law::Count) return line.spread.counts.atMost(k);
    return exact::binomialAtMost(line.spread.trials, line.spread.chance, static_cast<int>(k));
}

double chanceAtLeast(const exact::ExactLine& line, long k) {
    if (line.spread.law == exact::Spread::Law::Count) return line.spread.counts.atLeast(k);
    return exact::binomialAtLeast(line.spread.trials, line.spread.chance, static_cast<int>(k));
}

// The chance that one run made under `rules` is rejected by the check under
// the written rules, its lines taken as independent: each line outside what
// the written rules accept, under the law of the wrong ones (a mean of
// twinodds or an average by the normal law).
double rejectionChance(const std::string& program, exact::RuleSet rules) {
    const auto& written = exact::exactValues(program);
    const auto& wrong = exact::exactValues(program, rules);
    std::size_t lines = 0;
    for (const auto& block : written) lines += block.lines.size();
    const double bound = 1e-6 / static_cast<double>(lines);
    double accepted = 1;
    for (std::size_t b = 0; b < written.size(); ++b) {
        for (std::size_t i = 0; i < written[b].lines.size(); ++i) {
            const exact::ExactLine& line = written[b].lines[i];
            const exact::ExactLine& moved = wrong[b].lines[i];
            double outside = 0;
            if (line.spread.law == exact::Spread::Law::BoundedSum) {
                const double reach = exact::boundedSumReach(line.spread.variance, line.spread.stepUp, bound);
                const double scale = moved.sd * std::sqrt(2.0);
                outside = 0.5 * std::erfc((line.mean + reach - moved.mean) / scale) +
                          0.5 * std::erfc((moved.mean - line.mean + reach) / scale);
            } else {
                const auto [low, high] = exact::acceptedCounts(line, bound, false);
                outside = chanceAtMost(moved, low - 1) + chanceAtLeast(moved, high + 1);
            }
            accepted *= 1 - std::min(1.0, outside);
        }
    }
    return 1 - accepted;
}

// What one run can tell apart: the ace also low shows in the hands' names
// nearly always; a flush of five or more and two threes as a full house
// mostly pass; the starts' percentages show none of the three.
TEST(RunCheckStatisticsLong, WhatOneRunCanTellApart) {
    // Measured: 0.99994 and 0.99994; 0.33 and 0.008; 2e-5 and 3e-6; every
    // duotally one below 1e-6, as an honest run.
    struct Case {
        exact::RuleSet rules;
        std::string program;
        double least;
        double most;
    };
    const Case cases[] = {
        {exact::RuleSet::AceAlsoLow, "handcensus", 0.999, 1},
        {exact::RuleSet::AceAlsoLow, "wintally", 0.999, 1},
        {exact::RuleSet::FlushOfFiveOrMore, "handcensus", 0.1, 0.5},
        {exact::RuleSet::FlushOfFiveOrMore, "wintally", 0, 0.05},
        {exact::RuleSet::TwoThreesFullHouse, "handcensus", 0, 0.001},
        {exact::RuleSet::TwoThreesFullHouse, "wintally", 0, 0.001},
        {exact::RuleSet::AceAlsoLow, "duotally", 0, 1e-6},
        {exact::RuleSet::FlushOfFiveOrMore, "duotally", 0, 1e-6},
        {exact::RuleSet::TwoThreesFullHouse, "duotally", 0, 1e-6},
    };
    for (const Case& c : cases) {
        const double rejected = rejectionChance(c.program, c.rules);
        EXPECT_GE(rejected, c.least) << c.program << " " << static_cast<int>(c.rules);
        EXPECT_LE(rejected, c.most) << c.program << " " << static_cast<int>(c.rules);
    }
}

}  // namespace
