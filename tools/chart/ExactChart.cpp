/*
 * Computes the start chart from exact expectations instead of a simulated run, and writes the
 * texts that go with it. Each start that duoworth plays is visited once; its mean goes into its
 * class and into the overall total, and its variance into a sum per class. From those sums comes
 * the spread of each class, whose smallest and largest values the footnote quotes, so the texts
 * have to be made from finished classes.
 */
#include "chart/ExactChart.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "Deck.hpp"
#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "exact/check/PrintedNumber.hpp"
#include "exact/tables/ExactStarts.hpp"

namespace chart {

namespace {

ChartCard chartCard(const Card& card) { return {card.kind.at(0), card.number}; }

// The number with two decimals.
std::string twoDecimals(double number) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed, 2);
    return {text.data(), end.ptr};
}

}  // namespace

ExactClasses exactClasses() {
    // The braces start the count and the average at zero; the loop below relies on that for the
    // count.
    ExactClasses classes{};
    std::map<std::string, double> variance;
    const std::vector<Card> cards = Deck("", false).cards;
    // duoworth's starts, in deck order.
    const catalog::Starts starts = catalog::startsOf(catalog::Program::Duoworth);
    double total = 0;
    for (const Card& first : cards) {
        if (!catalog::takesFirst(starts, first.kind.at(0))) continue;
        for (const Card& second : cards) {
            if (!catalog::takesSecond(starts, first.kind.at(0), first.number, second.kind.at(0), second.number)) {
                continue;
            }
            const auto start = exact::startExpectation(first, second);
            const std::string name = startClass(chartCard(first), chartCard(second));
            classes.percentages[name].push_back(start.mean);
            // Variances of independent results add up, while standard deviations do not, so the
            // squares are summed and the root is taken at the end.
            variance[name] += start.sd * start.sd;
            total += start.mean;
            ++classes.starts;
        }
    }
    for (const auto& [name, sum] : variance) {
        // The deviation of a mean of n independent results is the root of the summed variances
        // divided by n. Four starts of deviation 0.6 each give a sum of 1.44, a root of 1.2 and a
        // spread of 0.3.
        classes.spread[name] = std::sqrt(sum) / static_cast<double>(classes.percentages[name].size());
    }
    // Every start weighs the same here, so a class with more starts counts for more than it would
    // in a mean of the class means.
    classes.average = total / static_cast<double>(classes.starts);
    return classes;
}

ChartTexts exactTexts(const ExactClasses& classes) {
    // The iterators are dereferenced for the footnote, so the classes must hold at least one
    // spread.
    const auto [least, most] = std::minmax_element(classes.spread.begin(), classes.spread.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    return {
        .percentage =
            "Expected win percentage of the seat holding the start against one opponent, over every flop deal of the "
            "other cards.",
        .cell =
            "Hands judged by this engine's own rules (see the README). Each cell: the exact mean over the class's "
            "starts.",
        .source = "Exact under these rules: " + std::string(catalog::lines::combinations) +
                  std::to_string(classes.starts) + std::string(catalog::lines::averageScore) +
                  exact::printed(classes.average) + std::string(catalog::lines::averageSuffix),
        .footnote =
            "Exact values, no deal drawn at random. A run of duoworth moves a cell by a standard deviation of " +
            twoDecimals(least->second) + " to " + twoDecimals(most->second) + " points.",
        .emptyCell = "",
    };
}

}  // namespace chart
