#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DuoworthSample.hpp"
#include "Xml.hpp"
#include "chart/DuoworthFile.hpp"
#include "chart/StartChart.hpp"
#include "console/Printable.hpp"

using namespace chart;
using console::printable;
using namespace sample;

namespace {

const std::map<std::string, std::string> means{{"AKs", "65.1"}, {"AKo", "52.8"}, {"77", "42.0"},  {"T9o", "53.7"},
                                               {"T9s", "49.1"}, {"32s", "0.1"},  {"32o", "100.0"}};
const std::string ranks = "AKQJT98765432";

const ChartTexts texts{"percentage line", "cell line", "source line", "footnote", "grey cell"};

// The chart of the file, which must be read without a fault, as a document.
XmlElement chartOf(const std::string& file) {
    DuoworthFile read;
    EXPECT_EQ(read.parse(file), "");
    std::string document;
    for (const auto& line : startChartSvg(read.classes(), texts)) document += line + "\n";
    std::string error;
    const auto root = parseXml(document, error);
    EXPECT_TRUE(root) << error;
    return root.value_or(XmlElement{});
}

std::vector<const XmlElement*> cellsOf(const XmlElement& root) {
    std::vector<const XmlElement*> cells;
    for (const auto* group : root.all("g")) {
        if (group->attribute("class") == "cell") cells.push_back(group);
    }
    return cells;
}

std::map<std::string, std::string> cellFills(const XmlElement& root) {
    std::map<std::string, std::string> fills;
    for (const auto* cell : cellsOf(root))
        fills[cell->attribute("data-class")] = cell->all("rect").at(0)->attribute("fill");
    return fills;
}

double contrast(const std::string& a, const std::string& b) {
    const double one = luminance(a);
    const double other = luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

std::vector<std::string> textsOf(const XmlElement& element) {
    std::vector<std::string> found;
    for (const auto* text : element.all("text")) found.push_back(text->text);
    return found;
}

// Suited classes above the diagonal, offsuit below, pairs on it; rows and
// columns from the ace down.
void expectInItsPlace(const std::string& name, const XmlElement& rect) {
    const int row = (std::stoi(rect.attribute("y")) - 176) / 64;
    const int column = (std::stoi(rect.attribute("x")) - 56) / 64;
    const int high = static_cast<int>(ranks.find(name[0]));
    const int low = static_cast<int>(ranks.find(name[1]));
    EXPECT_EQ(std::make_pair(row, column), name.back() == 'o' ? std::make_pair(low, high) : std::make_pair(high, low));
}

TEST(StartChart, DrawsEveryClassInItsPlaceWithItsMeanOnOneScale) {
    const XmlElement root = chartOf(starts + summary + correct);
    const auto all = textsOf(root);
    EXPECT_EQ(std::count(all.begin(), all.end(), "source line"), 1);
    // The ten is T on both axes, as in the cells' classes.
    EXPECT_EQ(std::count(all.begin(), all.end(), "T"), 2);
    EXPECT_EQ(std::count(all.begin(), all.end(), "10"), 0);

    EXPECT_EQ(cellsOf(root).size(), 169U);
    std::set<std::string> seen, emptyFills, inks;
    std::vector<std::pair<double, std::string>> filled;
    for (const auto* cell : cellsOf(root)) {
        const std::string name = cell->attribute("data-class");
        SCOPED_TRACE(name);
        seen.insert(name);
        const auto& rect = *cell->all("rect").at(0);
        expectInItsPlace(name, rect);
        const std::string fill = rect.attribute("fill");
        if (!means.count(name)) {
            EXPECT_EQ(textsOf(*cell), std::vector<std::string>{name});
            EXPECT_EQ(cell->attribute("data-starts"), "0");
            emptyFills.insert(fill);
            continue;
        }
        EXPECT_EQ(textsOf(*cell), (std::vector<std::string>{name, means.at(name)}));
        for (const auto* text : cell->all("text")) {
            EXPECT_GE(contrast(text->attribute("fill"), fill), 4.5);
            inks.insert(text->attribute("fill"));
        }
        filled.emplace_back(std::stod(means.at(name)), fill);
    }
    EXPECT_EQ(seen.size(), 169U);
    ASSERT_EQ(emptyFills.size(), 1U);
    // The scale runs from dark to light: a higher mean, a lighter colour.
    std::sort(filled.begin(), filled.end());
    for (std::size_t i = 1; i < filled.size(); ++i)
        EXPECT_LT(luminance(filled[i - 1].second), luminance(filled[i].second));
    for (const auto& [mean, fill] : filled) EXPECT_NE(fill, *emptyFills.begin());
    // From 0.1 to 100, the whole scale: one text colour on every cell.
    EXPECT_EQ(inks.size(), 1U);
}

TEST(StartChart, TextColourIsOneOverTheWholeScale) {
    // Nearly equal neighbours (K5s beside K4s) must not switch between black
    // and white text.
    std::set<std::string> inks;
    double least = 21;
    for (int i = 0; i <= 400; ++i) {
        const std::string fill = colourAt(i / 400.0);
        inks.insert(textColour(fill));
        least = std::min(least, contrast(textColour(fill), fill));
    }
    EXPECT_EQ(inks, std::set<std::string>{"#000000"});
    EXPECT_GE(least, 4.5);
}

TEST(StartChart, ScaleIsTheSameForEveryChart) {
    const auto reference = cellFills(chartOf(starts + summary + correct));
    std::string oneValue;
    for (std::size_t at = 0; at < starts.size();) {
        const std::size_t end = starts.find('\n', at);
        const std::string line = starts.substr(at, end - at);
        oneValue += line.substr(0, line.rfind(' ', line.size() - 3)) + " 65.1 %\n";
        at = end + 1;
    }
    struct Case {
        const char* what;
        std::string starts;
        const char* average;
        std::map<std::string, std::string> sameAs;  // class -> the small file's class of that colour
    };
    const Case cases[] = {
        {"AKs alone, with its mean beside six other classes",
         starts.substr(0, starts.find("SA,HK")),
         "65.1",
         {{"AKs", "AKs"}}},
        {"one value everywhere: no scale to stretch",
         oneValue,
         "65.1",
         {{"AKs", "AKs"},
          {"AKo", "AKs"},
          {"77", "AKs"},
          {"T9o", "AKs"},
          {"T9s", "AKs"},
          {"32s", "AKs"},
          {"32o", "AKs"}}},
        {"20 and below share the low end's colour", "C3,C2 2.03 20 %\n", "20", {{"32s", "32s"}}},
    };
    for (const auto& [what, lines, average, sameAs] : cases) {
        SCOPED_TRACE(what);
        const auto count = std::to_string(std::count(lines.begin(), lines.end(), '\n'));
        const auto fills = cellFills(chartOf(lines + "Combinations: " + count + " Average score: " + average +
                                             "%\nCorrect: " + count + " Incorrect: : 0\n"));
        for (const auto& [name, other] : sameAs) EXPECT_EQ(fills.at(name), reference.at(other)) << name;
    }
}

TEST(StartChart, ClassOfAStart) {
    struct Case {
        ChartCard first;
        ChartCard second;
        const char* name;
    };
    for (const auto& [first, second, name] : {Case{{'C', 7}, {'D', 7}, "77"}, Case{{'S', 10}, {'S', 14}, "ATs"},
                                              Case{{'H', 14}, {'C', 10}, "ATo"}, Case{{'D', 2}, {'D', 3}, "32s"}}) {
        EXPECT_EQ(startClass(first, second), name);
    }
}

TEST(StartChart, MeanSumsAsIfExactly) {
    // Summed from the left, 1e16 + 1 + 1 loses both ones, and 0.1 + 0.2 +
    // 0.3 gives 0.6000000000000001 and a mean of 0.20000000000000004.
    EXPECT_EQ(exactMean({1e16, 1, 1}), 3333333333333334.0);
    EXPECT_EQ(exactMean({0.1, 0.2, 0.3}), 0.19999999999999998);
    EXPECT_EQ(exactMean({}), 0);
    // Small terms after a large one that a later term takes away again.
    EXPECT_EQ(exactMean({1e100, 1, -1e100}), 1.0 / 3);
    EXPECT_EQ(exactMean({1, 1e100, 1, -1e100}), 0.5);
    EXPECT_EQ(exactMean({1e16, 1, 1, 1, 1}), 2000000000000000.75);
    // 2^53 + 1 is halfway and rounds down to 2^53; the 2^-60 kept below the
    // 1 decides that the sum rounds up, to 2^53 + 2.
    EXPECT_EQ(exactMean({1, std::ldexp(1.0, -60), 9007199254740992.0}), 3002399751580331.5);
}

TEST(StartChart, ShortensALongTextWithAMark) {
    EXPECT_EQ(shortened(std::string(61, 'x')), std::string(57, 'x') + "...");
    EXPECT_EQ(shortened(std::string(60, 'x')), std::string(60, 'x'));
}

TEST(StartChart, AnyNameShownMakesValidXml) {
    // Every byte alone and after the start of a longer character, in a name
    // and in a line of the file as the chart and its messages show them.
    for (int byte = 0; byte < 256; ++byte) {
        for (const std::string lead : {"", "\xe2", "\xf0\x9f", "&", "<"}) {
            const std::string name = "n" + lead + static_cast<char>(byte) + ".txt";
            for (const bool utf8 : {true, false}) {
                const std::string source = printable(name, utf8) + ": " + summary;
                std::string document;
                for (const auto& line : startChartSvg({}, {"", "", source, "", ""})) document += line + "\n";
                std::string error;
                const auto root = parseXml(document, error);
                ASSERT_TRUE(root) << printable(name, false) << ": " << error;
                const auto all = textsOf(*root);
                EXPECT_EQ(std::count(all.begin(), all.end(), source), 1) << printable(name, false);
            }
        }
    }
}

}  // namespace
