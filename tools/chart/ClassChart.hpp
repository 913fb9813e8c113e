#pragma once

#include "chart/StartChart.hpp"
#include "exact/judges/Showdown.hpp"

namespace chart {

// The start chart of exactodds' class table: each class's exact equity
// against one random hand over every flop (`cards` 3) or every full board
// (5), under standard poker (win and half the ties) or these rules (the
// win, the random hand in the later seat taking every tie), on the board's
// scale.
ClassPercentages classChart(exact::RuleSet game, int cards);
ChartTexts classTexts(exact::RuleSet game, int cards);

}  // namespace chart
