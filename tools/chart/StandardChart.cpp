/*
 * Supplies the start chart's values and wording for standard poker, taking each class's equity
 * ready-made from the exact class table.
 */
#include "chart/StandardChart.hpp"

#include "exact/ClassTable.hpp"

namespace chart {

ClassPercentages standardClasses() {
    ClassPercentages classes;
    // The table already holds a figure per class, so each row adds a single value and the cell's
    // mean is that value, unlike the charts that average many starts.
    for (const exact::ClassOdds& odds : exact::classOdds(exact::Game::Standard, 5))
        classes[odds.name].push_back(odds.equity(exact::Game::Standard));
    return classes;
}

ChartTexts standardTexts() {
    return {
        .percentage =
            "Equity of the start against one random hand over every full board: its win percentage and half its ties.",
        .cell = "Hands judged by standard poker: the best five of the seven cards, every kicker; equal hands split.",
        .source =
            "Exact under standard poker, every board and every other hand counted (exactodds classes --rules "
            "standard)",
        .footnote = "Exact values, no deal drawn at random. The classic table: AA 85.2, AKs 67.0, 72o 34.6.",
        .emptyCell = "",
        .title = "Two-card starts against one random hand: equity per class",
        .measure = "Equity",
    };
}

}  // namespace chart
