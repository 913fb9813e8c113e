/*
 * Prepares the start chart for equities taken from the exact class table: the numbers for the
 * cells and the words printed around them. The two public functions work apart from each other and
 * share no state, so a caller has to give both the same rules and card count for the wording to
 * match the numbers. The texts quote three sample equities, which are looked up in the same table
 * again instead of being passed in.
 */
#include "chart/ClassChart.hpp"

#include <array>
#include <charconv>

#include "exact/tables/ClassTable.hpp"

namespace chart {

namespace {

// The class's equity with one decimal, as its cell shows it.
std::string equityOf(exact::RuleSet game, int cards, const std::string& name) {
    // The lookup result is dereferenced at once, so the name must be a class of the table, spelled
    // as the table spells it.
    const double equity = exact::classNamed(exact::classOdds(game, cards), name)->equity(game);
    std::array<char, 32> text{};
    // to_chars writes no terminating zero, so the string is built from the start of the buffer and
    // the returned end.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), equity, std::chars_format::fixed, 1);
    return {text.data(), end.ptr};
}

}  // namespace

ClassPercentages classChart(exact::RuleSet game, int cards) {
    ClassPercentages classes;
    // Each table entry adds a single value under its name. The chart later averages the values of
    // a class, and the mean of one value is that value.
    for (const exact::ClassOdds& odds : exact::classOdds(game, cards)) classes[odds.name].push_back(odds.equity(game));
    return classes;
}

ChartTexts classTexts(exact::RuleSet game, int cards) {
    const bool standard = game == exact::RuleSet::Standard;
    // Only 5 selects the full-board wording and scale; any other count is described as a flop.
    const bool full = cards == 5;
    const std::string board = full ? "every full board" : "every flop";
    const std::string examples = "AA " + equityOf(game, cards, "AA") + ", AKs " + equityOf(game, cards, "AKs") +
                                 ", 72o " + equityOf(game, cards, "72o") + ".";
    // Designated initialisers must stand in the order in which ChartTexts declares its fields, so
    // a new text has to go in at its declared place.
    ChartTexts texts{
        .percentage = standard ? "Equity of the start against one random hand over " + board +
                                     ": its win percentage and half its ties."
                               : "Win percentage of the start against one random hand over " + board +
                                     "; the random hand takes every tie.",
        .cell =
            standard
                ? "Hands judged by standard poker: the best five of the seven cards, every kicker; equal hands split."
                : "Hands judged by this engine's own rules (see the README). Each cell: the exact value of its "
                  "class.",
        .source = std::string("Exact under ") + (standard ? "standard poker" : "these rules") + ", " + board +
                  " and every other hand counted (exactodds classes" + (standard ? " --rules standard" : "") +
                  (full ? "" : " --cards 5") + ")",
        .footnote = std::string("Exact values, no deal drawn at random") +
                    (standard && full ? ". The classic table: " : ": ") + examples,
        .emptyCell = "",
        .title = std::string("Two-card starts against one random hand, ") + (full ? "full board" : "flop") + ": " +
                 (standard ? "equity" : "win percentage") + " per class",
        .measure = standard ? "Equity" : "Win percentage",
        .scale = full ? fullBoardScale : flopScale,
        .board = full ? "full-board" : "flop",
    };
    return texts;
}

}  // namespace chart
