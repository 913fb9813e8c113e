/*
 * Parses the printed result lines of the statistics programs and checks what a whole listing must
 * satisfy. The parse functions return nothing for a line out of form and report no failure
 * themselves; checkShareLines and checkStartListing call them line by line, turn each refusal into
 * a test failure and collect the lines that did parse. A caller can therefore get fewer entries
 * than it passed lines.
 */
#include "StatisticsLines.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "Cards.hpp"
#include "Numbers.hpp"

namespace {

bool endsWith(const std::string& text, const std::string& ending) {
    // Without the size check first, the unsigned subtraction would wrap for a text shorter than
    // the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The text before the first blank, and the rest after it.
std::optional<std::pair<std::string, std::string>> splitAtBlank(const std::string& text) {
    const auto blank = text.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    return std::pair{text.substr(0, blank), text.substr(blank + 1)};
}

}  // namespace

std::optional<ShareLine> parseShareLine(const std::string& line, const std::string& ending) {
    // Only the first blank splits, so an ending with blanks of its own stays whole: "OnePair
    // 43.918% in the showdown" gives "OnePair" and, once the ending is cut off, "43.918". Whether
    // the name is a hand name is left to checkShareLines.
    const auto parts = splitAtBlank(line);
    if (!parts || !endsWith(parts->second, ending)) return std::nullopt;
    const auto share = printedDouble(parts->second.substr(0, parts->second.size() - ending.size()));
    if (!share) return std::nullopt;
    return ShareLine{parts->first, *share};
}

std::map<std::string, double> checkShareLines(const std::vector<std::string>& lines, const std::string& ending,
                                              int counted) {
    std::map<std::string, double> shares;
    std::string previousName;
    for (const auto& line : lines) {
        const auto parsed = parseShareLine(line, ending);
        if (!parsed) {
            ADD_FAILURE() << "not a share line ending in \"" << ending << "\": \"" << line << '"';
            continue;
        }
        EXPECT_TRUE(isHandName(parsed->name)) << line;
        // The comparison is strict, so a repeated name fails as well as one out of order. The
        // empty previousName lets any first name pass.
        EXPECT_LT(previousName, parsed->name) << "names out of byte order at \"" << line << '"';
        previousName = parsed->name;
        EXPECT_GT(parsed->share, 0) << line;
        // Turns the share back into a count: 12.5% of 1000 is 125, while 12.55% would be 125.5 and
        // fail. The tolerance allows for floating-point error in the product.
        const double count = parsed->share * counted / 100;
        EXPECT_NEAR(count, std::round(count), 1e-6) << "no whole number of " << counted << ": " << line;
        shares[parsed->name] = parsed->share;
    }
    return shares;
}

double sumOfShares(const std::map<std::string, double>& shares) {
    double sum = 0;
    for (const auto& [name, share] : shares) sum += share;
    return sum;
}

std::optional<StartLine> parseStartLine(const std::string& line, bool withValue) {
    auto parts = splitAtBlank(line);
    if (!parts) return std::nullopt;
    StartLine start;
    const auto comma = parts->first.find(',');
    if (comma == std::string::npos) return std::nullopt;
    start.first = parts->first.substr(0, comma);
    start.second = parts->first.substr(comma + 1);
    if (!isCardCode(start.first) || !isCardCode(start.second)) return std::nullopt;
    std::string rest = parts->second;
    if (withValue) {
        parts = splitAtBlank(rest);
        if (!parts || !printedDouble(parts->first)) return std::nullopt;
        // The value is kept as printed; printedDouble above only proves that it is a number.
        start.value = parts->first;
        rest = parts->second;
    }
    const auto percentage = printedPercentage(rest);
    if (!percentage) return std::nullopt;
    // The digits are kept as text beside the number because checkStartListing tests the printed
    // form.
    start.percentage = rest.substr(0, rest.size() - 1);
    start.winPercentage = *percentage;
    return start;
}

std::optional<SummaryLine> parseSummaryLine(const std::string& line) {
    const std::string head = "Combinations: ";
    const std::string middle = " Average score: ";
    const auto at = line.find(middle);
    // rfind() from position 0 can match only at the start of the line, so this asks whether the
    // line begins with `head`.
    if (line.rfind(head, 0) != 0 || at == std::string::npos) return std::nullopt;
    const auto combinations = wholeNumber(line.substr(head.size(), at - head.size()));
    const auto average = printedPercentage(line.substr(at + middle.size()));
    if (!combinations || !average) return std::nullopt;
    return SummaryLine{*combinations, *average};
}

StartListing checkStartListing(const std::vector<std::string>& lines, bool withValue, std::size_t linesAfter) {
    StartListing listing;
    // Also keeps the subtraction below from wrapping. The listing returned here has no starts and
    // no summary.
    if (lines.size() < linesAfter + 1) {
        ADD_FAILURE() << "only " << lines.size() << " lines";
        return listing;
    }
    // The summary is found by counting from the end: of 2654 lines with one line after the
    // summary, it is at index 2652, and the starts are 0 to 2651.
    const std::size_t summaryAt = lines.size() - linesAfter - 1;
    for (std::size_t i = 0; i < summaryAt; ++i) {
        const auto start = parseStartLine(lines[i], withValue);
        if (!start) {
            ADD_FAILURE() << "line " << i << " is no start line: \"" << lines[i] << '"';
            continue;
        }
        // 499 wins of 999 are about 49.95% and 500 about 50.05%, so an even 50% cannot come from
        // such a run.
        EXPECT_TRUE(isPrintedShareOf(start->percentage, 999)) << "line " << i << ": " << lines[i];
        listing.starts.push_back(*start);
    }
    listing.summary = parseSummaryLine(lines[summaryAt]);
    EXPECT_TRUE(listing.summary) << "line " << summaryAt << " is no summary line: \"" << lines[summaryAt] << '"';
    return listing;
}

const std::vector<std::string>& clubOrSpadeStarts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The nesting of the loops makes the order: the second card's value changes fastest,
    // the first card's kind slowest.
    static const std::vector<std::string> starts = [] {
        std::vector<std::string> all;
        for (const char* firstKind : {"C", "S"})
            for (const auto& firstValue : valueTexts)
                for (const char* secondKind : {"D", "H"})
                    for (const auto& secondValue : valueTexts)
                        all.push_back(firstKind + firstValue + "," + secondKind + secondValue);
        return all;
    }();
    return starts;
}
