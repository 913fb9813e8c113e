#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace chart {

// The 13 x 13 start chart as SVG text. Every ordered two-card start belongs
// to one class: a pair (77), a suited start (AKs, both cards of one kind) or
// an offsuit start (AKo). A cell shows its class's mean win percentage over
// the class's starts given. Pairs lie on the diagonal, suited classes above
// it and offsuit below; rows and columns run from the ace down to the 2.

// A card as the chart sees it: its kind letter and its number, 2 to 14 (the
// ace is high only).
struct ChartCard {
    char kind;
    int number;
};

// The class label of a start: "77", "AKs", "T9o". The ten is written T so
// that every label has one character per card.
std::string startClass(ChartCard first, ChartCard second);

// The win percentages of the starts of each class, by class label.
using ClassPercentages = std::map<std::string, std::vector<double>>;

// A colour scale: a mean of `low` or below takes its first colour, `high`
// its last.
struct Scale {
    int low;
    int high;
};

// The scale of every chart of one board, so that two charts of it compare
// cell by cell: each spans both games' classes on its board (22.2 to 95.5
// on the flop, 27.8 to 85.6 over the full board) rounded outward to 5.
constexpr Scale flopScale{20, 100};
constexpr Scale fullBoardScale{25, 90};

// The lines that tell what a chart shows: under the title, what the
// percentage is, what a cell is, where the values come from (in bold), the
// footnote under the legend, and what a grey cell means (no grey swatch in
// the legend when empty).
struct ChartTexts {
    std::string percentage;
    std::string cell;
    std::string source;
    std::string footnote;
    std::string emptyCell;
    // The chart's title, and what its cells measure, as the legend names it.
    std::string title = "Two-card starts heads-up on the flop: mean win percentage per class";
    std::string measure = "Mean win percentage";
    // The colour scale, and the board whose charts share it.
    Scale scale = flopScale;
    std::string board = "flop";
};

// The chart's SVG document, line by line without line ends; the texts are
// escaped here.
std::vector<std::string> startChartSvg(const ClassPercentages& classes, const ChartTexts& texts);

// The scale's colour at t in [0, 1] as "#rrggbb", linear between its stops.
std::string colourAt(double t);
// The fill of a cell with the mean.
std::string meanColour(double mean, Scale scale);
// Relative luminance of an sRGB colour "#rrggbb", 0 for black and 1 for white.
double luminance(std::string_view colour);
// Black or white, whichever contrasts more with the fill.
std::string textColour(std::string_view fill);

// The mean of the values with the sum rounded once, as if summed exactly.
double exactMean(const std::vector<double>& values);

// The text cut to `width` bytes, the cut marked by "...".
std::string shortened(std::string_view text, std::size_t width = 60);

}  // namespace chart
