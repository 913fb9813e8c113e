#pragma once

#include "chart/StartChart.hpp"

namespace chart {

// The start chart of standard poker: each class's exact equity against one
// random hand over every full board, the classic table, drawn on the same
// layout and scale as the charts of these rules.
ClassPercentages standardClasses();
ChartTexts standardTexts();

}  // namespace chart
