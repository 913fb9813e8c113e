/*
 * Draws the 13 by 13 chart of two-card classes as lines of SVG: the heading with its axis labels,
 * the cells row by row, then the legend. Each cell derives its class name from its position, looks
 * up the values under that name and shows their mean, so the keys of the map must be spelled as
 * startClass spells them. The mean is turned into a position on the scale, then into a colour, and
 * the colour decides the ink. The functions for class names, for means summed without accumulated
 * rounding error and for shortening text can also be used without drawing a chart.
 */
#include "chart/StartChart.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "console/Printable.hpp"
#include "exact/check/PrintedNumber.hpp"

namespace chart {

using console::hexadecimal;
using exact::printed;

namespace {

// Rows and columns from the ace down to the 2.
constexpr std::array<int, 13> order{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};

// The light half of viridis, from teal to yellow, at six evenly spaced
// points; colours between are interpolated. Black text contrasts with every
// colour of it by more than 4.5 : 1 and white by less, so all cells take the
// same text colour and neighbours read alike.
constexpr std::array<const char*, 6> palette{"#21918c", "#22a884", "#44bf70", "#7ad151", "#bddf26", "#fde725"};
constexpr const char* emptyFill = "#d4d4d4";
constexpr const char* emptyText = "#555555";

constexpr int cellSize = 64;
constexpr int left = 56;
constexpr int top = 176;
// The layout follows from the cell size: a grid of 13 * 64 = 832 makes the chart 56 + 832 + 40 =
// 928 wide, and the legend begins at 176 + 832 + 44 = 1052.
constexpr int grid = 13 * cellSize;
constexpr int chartWidth = left + grid + 40;
constexpr int legendTop = top + grid + 44;
constexpr int chartHeight = legendTop + 100;
constexpr int barWidth = 520;

// The number must lie between 2 and 14, as it indexes the string directly: 2 gives '2', 10 gives
// 'T' and 14 gives 'A'.
char label(int number) { return "23456789TJQKA"[number - 2]; }

// Quotation marks are left as they are, so the result suits the content of an element but not an
// attribute value.
std::string escapedXml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else if (c == '>') {
            escaped += "&gt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

struct TextStyle {
    int size;
    const char* anchor = "middle";
    const char* weight = "normal";
    std::string fill = "#000000";
};

// Only the content is escaped; the style's strings go into attributes unchanged. The x is a double
// because legend ticks can fall between whole pixels.
std::string text(double x, int y, std::string_view content, const TextStyle& style) {
    return "<text x=\"" + printed(x) + "\" y=\"" + std::to_string(y) + "\" font-size=\"" + std::to_string(style.size) +
           "\" text-anchor=\"" + style.anchor + "\" font-weight=\"" + style.weight + "\" fill=\"" + style.fill + "\">" +
           escapedXml(content) + "</text>";
}

TextStyle leftAligned(int size, const char* weight = "normal") {
    return {.size = size, .anchor = "start", .weight = weight};
}

void addHeading(std::vector<std::string>& out, const ChartTexts& texts) {
    // Holds the width, the closing quote and the whole height attribute but for its last quote, so
    // that the svg element and the background share one size.
    const std::string size = std::to_string(chartWidth) + "\" height=\"" + std::to_string(chartHeight);
    out.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out.push_back("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" viewBox=\"0 0 " +
                  std::to_string(chartWidth) + " " + std::to_string(chartHeight) + "\" font-family=\"sans-serif\">");
    out.push_back("<rect width=\"" + size + "\" fill=\"#ffffff\"/>");
    out.push_back(text(left, 36, texts.title, leftAligned(21, "bold")));
    out.push_back(text(left, 62, texts.percentage, leftAligned(14)));
    out.push_back(text(left, 82, texts.cell, leftAligned(14)));
    out.push_back(text(left, 108, texts.source, leftAligned(14, "bold")));
    out.push_back(text(left, 132,
                       "Pairs on the diagonal; suited (both cards of one kind) above it, offsuit below. Rows and "
                       "columns: the two cards' values.",
                       leftAligned(14)));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string value(1, label(order[i]));
        // The centre of the row or column: for index 2 it is 2 * 64 + 32 = 160 from the edge of
        // the grid.
        const int offset = static_cast<int>(i) * cellSize + cellSize / 2;
        out.push_back(text(left + offset, top - 12, value, {.size = 15, .weight = "bold"}));
        out.push_back(text(left - 20, top + offset + 5, value, {.size = 15, .weight = "bold"}));
    }
}

// The class of the cell at the row and column: suited above the diagonal,
// offsuit below.
std::string cellClass(std::size_t row, std::size_t column) {
    // The letters only make the kinds equal or different. Row 0, column 1 gives "AKs" and row 1,
    // column 0 gives "AKo"; on the diagonal the numbers are equal, so the name is "AA" whatever
    // the kinds.
    return startClass({'C', order[row]}, {row < column ? 'C' : 'D', order[column]});
}

void addCell(std::vector<std::string>& out, const ClassPercentages& classes, Scale scale, std::size_t row,
             std::size_t column) {
    const std::string name = cellClass(row, column);
    const int x = left + static_cast<int>(column) * cellSize;
    const int y = top + static_cast<int>(row) * cellSize;
    const auto found = classes.find(name);
    // A class that is listed without values counts as empty too, so the 0 standing in for its mean
    // is never shown or coloured.
    const bool empty = found == classes.end() || found->second.empty();
    const double mean = empty ? 0 : exactMean(found->second);
    const std::string fill = empty ? emptyFill : meanColour(mean, scale);
    const std::string ink = empty ? emptyText : textColour(fill);
    out.push_back("<g class=\"cell\" data-class=\"" + name + "\" data-starts=\"" +
                  std::to_string(empty ? 0 : found->second.size()) + "\">");
    out.push_back("<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                  std::to_string(cellSize) + "\" height=\"" + std::to_string(cellSize) + "\" fill=\"" + fill +
                  "\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>");
    const int middle = x + cellSize / 2;
    if (empty) {
        out.push_back(text(middle, y + cellSize / 2 + 5, name, {.size = 15, .fill = ink}));
    } else {
        // One decimal, rounded from the double's exact value.
        std::array<char, 32> value{};
        const auto end = std::to_chars(value.data(), value.data() + value.size(), mean, std::chars_format::fixed, 1);
        out.push_back(text(middle, y + 27, name, {.size = 15, .weight = "bold", .fill = ink}));
        out.push_back(text(middle, y + 47,
                           std::string_view(value.data(), static_cast<std::size_t>(end.ptr - value.data())),
                           {.size = 15, .fill = ink}));
    }
    out.emplace_back("</g>");
}

// The board's colour scale with a tick at its low end, marked as holding
// every mean below it, and at every 10 points above; and the empty cell.
void addLegend(std::vector<std::string>& out, const ChartTexts& texts) {
    out.emplace_back(R"(<defs><linearGradient id="scale" x1="0" x2="1" y1="0" y2="0">)");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The stops lie at 0, 0.2, 0.4 and so on up to 1, the same even spacing that colourAt
        // uses, so that the bar agrees with the cells.
        const double offset = static_cast<double>(i) / static_cast<double>(palette.size() - 1);
        out.push_back("<stop offset=\"" + printed(offset) + "\" stop-color=\"" + palette[i] + "\"/>");
    }
    out.emplace_back("</linearGradient></defs>");
    const auto [low, high] = texts.scale;
    out.push_back(text(left, legendTop,
                       texts.measure + " of the class, on the same scale in every " + texts.board +
                           " chart (a mean below " + std::to_string(low) + " is coloured as " + std::to_string(low) +
                           ")",
                       leftAligned(14)));
    const std::string barTop = std::to_string(legendTop + 10);
    out.push_back("<rect x=\"" + std::to_string(left) + "\" y=\"" + barTop + "\" width=\"" + std::to_string(barWidth) +
                  R"svg(" height="18" fill="url(#scale)" stroke="#555555" stroke-width="0.5"/>)svg");
    // The integer division moves to the next multiple of ten: from 35 the ticks go on to 40 and
    // 50. An upper end that is no multiple of ten gets no tick.
    for (int tick = low; tick <= high; tick = (tick / 10 + 1) * 10) {
        // Multiplying by the double first keeps the division from being an integer one. On a scale
        // from 30 to 90, the tick at 40 lies a sixth of the way along the bar.
        const double x = left + barWidth * static_cast<double>(tick - low) / (high - low);
        out.push_back("<line x1=\"" + printed(x) + "\" y1=\"" + std::to_string(legendTop + 28) + "\" x2=\"" +
                      printed(x) + "\" y2=\"" + std::to_string(legendTop + 34) +
                      R"(" stroke="#000000" stroke-width="1"/>)");
        const std::string mark = tick == low ? "\u2264" + std::to_string(tick) : std::to_string(tick);
        out.push_back(text(x, legendTop + 50, mark, {.size = 13}));
    }
    // An empty text leaves out the swatch as well, for charts that have no empty cells to explain.
    if (!texts.emptyCell.empty()) {
        const int swatch = left + barWidth + 48;
        out.push_back("<rect x=\"" + std::to_string(swatch) + "\" y=\"" + barTop +
                      "\" width=\"28\" height=\"18\" fill=\"" + emptyFill + "\"/>");
        out.push_back(text(swatch + 38, legendTop + 24, texts.emptyCell, leftAligned(14)));
    }
    out.push_back(text(left, legendTop + 80, texts.footnote, leftAligned(14)));
}

std::array<int, 3> rgb(std::string_view colour) {
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Expects the form "#rrggbb": the channels begin at positions 1, 3 and 5, so "#21918c"
        // gives 33, 145 and 140.
        channels[i] = std::stoi(std::string(colour.substr(1 + 2 * i, 2)), nullptr, 16);
    }
    return channels;
}

}  // namespace

// The higher number comes first whatever the order of the cards, so both orders of a start fall
// into the same class. A pair gets no suffix.
std::string startClass(ChartCard first, ChartCard second) {
    if (first.number == second.number) return std::string(2, label(first.number));
    std::string name{label(std::max(first.number, second.number)), label(std::min(first.number, second.number))};
    return name + (first.kind == second.kind ? "s" : "o");
}

std::vector<std::string> startChartSvg(const ClassPercentages& classes, const ChartTexts& texts) {
    std::vector<std::string> out;
    addHeading(out, texts);
    for (std::size_t row = 0; row < order.size(); ++row) {
        for (std::size_t column = 0; column < order.size(); ++column) addCell(out, classes, texts.scale, row, column);
    }
    addLegend(out, texts);
    out.emplace_back("</svg>");
    return out;
}

std::string colourAt(double t) {
    const double steps = static_cast<double>(palette.size() - 1);
    // Positions outside 0 to 1 are clamped, which gives means beyond the scale the colour of its
    // nearer end.
    t = std::min(std::max(t, 0.0), 1.0) * steps;
    // The index stops one short of the last colour, so that palette[i + 1] exists. At t = 1 the
    // scaled value is 5, i is 4 and f is 1, which gives exactly the last colour; at t = 0.5 it is
    // 2.5, halfway between the third and fourth.
    const std::size_t i = std::min(static_cast<std::size_t>(t), palette.size() - 2);
    const auto from = rgb(palette[i]);
    const auto to = rgb(palette[i + 1]);
    const double f = t - static_cast<double>(i);
    std::string colour = "#";
    for (std::size_t c = 0; c < from.size(); ++c) {
        // Halfway cases to even, as the chart has always rounded them.
        const auto channel = static_cast<unsigned>(std::nearbyint(from[c] + (to[c] - from[c]) * f));
        colour += hexadecimal(channel, 2);
    }
    return colour;
}

std::string meanColour(double mean, Scale scale) {
    // The ends of the scale must differ, as their distance is the divisor. A mean of 60 on a scale
    // from 30 to 90 gives 0.5.
    return colourAt((mean - scale.low) / static_cast<double>(scale.high - scale.low));
}

// The relative luminance of an sRGB colour, 0 for black and 1 for white: each channel is made
// linear before the weights, which add up to 1, are applied.
double luminance(std::string_view colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto [r, g, b] = rgb(colour);
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

std::string textColour(std::string_view fill) {
    const double light = luminance(fill);
    // The contrast ratio is the lighter luminance plus 0.05 over the darker plus 0.05. For a fill
    // of luminance 0.25, black text reaches 6 and white 3.5, so black is chosen; a tie goes to
    // black too.
    const double onBlack = (light + 0.05) / 0.05;
    const double onWhite = 1.05 / (light + 0.05);
    return onBlack >= onWhite ? "#000000" : "#ffffff";
}

double exactMean(const std::vector<double>& values) {
    // The partial sums that together hold the sum exactly, smallest first.
    std::vector<double> partials;
    for (double x : values) {
        std::size_t kept = 0;
        for (std::size_t j = 0; j < partials.size(); ++j) {
            double y = partials[j];
            // The larger magnitude must be in x, or the rounding error worked out below would not
            // be exact.
            if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
            const double high = x + y;
            // What the addition lost: for 1e16 and 1 the sum rounds to 1e16 and low is 1, which is
            // kept as a partial of its own.
            const double low = y - (high - x);
            // Writing in place is possible because kept never passes j, so only partials already
            // read are overwritten.
            if (low != 0.0) partials[kept++] = low;
            x = high;
        }
        // Cuts off the old partials behind those kept, which are already contained in the new
        // ones.
        partials.resize(kept);
        if (x != 0.0) partials.push_back(x);
    }
    // Added from the largest down, to the first that is rounded away; a
    // rounding exactly halfway is then settled by the partials below it.
    double sum = 0.0;
    std::size_t n = partials.size();
    if (n > 0) {
        sum = partials[--n];
        double low = 0.0;
        while (n > 0) {
            const double x = sum;
            const double y = partials[--n];
            sum = x + y;
            low = y - (sum - x);
            if (low != 0.0) break;
        }
        // When low is exactly half a step, the addition rounded to even without regard to the
        // smaller partials. If the next one has the sign of low, the true sum lies beyond halfway:
        // with 1e16, 1 and a tiny positive rest, the result has to be 1e16 + 2.
        if (n > 0 && ((low < 0.0 && partials[n - 1] < 0.0) || (low > 0.0 && partials[n - 1] > 0.0))) {
            const double twice = low * 2.0;
            const double rounded = sum + twice;
            // Doubling low gives a whole step only in the halfway case. Otherwise the addition
            // does not return exactly that amount, and the sum is already the nearest double.
            if (twice == rounded - sum) sum = rounded;
        }
    }
    // The order of the values does not affect the result, since the sum is rounded just once
    // before the division. No values give 0.
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

std::string shortened(std::string_view text, std::size_t width) {
    if (text.size() <= width) return std::string(text);
    // The dots count towards the width: at width 10, a longer text keeps 7 characters. The width
    // must be at least 3, because the subtraction is unsigned.
    return std::string(text.substr(0, width - 3)) + "...";
}

}  // namespace chart
