#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "chart/StartChart.hpp"

namespace chart {

// The start chart of the exact values under these rules: every ordered
// start of two different cards with the win percentage duoworth would
// print on average, from every flop deal counted once.
struct ExactClasses {
    ClassPercentages percentages;  // 12 starts per pair, 8 per suited, 24 per offsuit class
    // One standard deviation of each class's mean in one run of duoworth,
    // whose starts are simulated apart from each other.
    std::map<std::string, double> spread;
    std::size_t starts;  // 2652
    double average;      // over all starts, as duoworth's Average score
};

ExactClasses exactClasses();

// What the exact chart says of itself: that it is exact, and how far one
// run's cells move.
ChartTexts exactTexts(const ExactClasses& classes);

}  // namespace chart
