/*
 * Runs the simulation with std::cout redirected and checks both the returned number and the
 * printed report. Each test gets a Report holding the result, the raw text and its lines, and most
 * pass it to one shared format check. Hands are not predicted. The tests rely on what must hold
 * for any deal: shares are whole win counts over one deal fewer than requested, and the first line
 * repeats the returned result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "simulate.hpp"

namespace {

// Collects what is written to std::cout while it lives.
class CoutCapture {
public:
    // Reads captured_ while initialising previous_, so captured_ has to stay declared first.
    CoutCapture() : previous_(std::cout.rdbuf(captured_.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous_); }
    // A copy would restore the stream buffer a second time when destroyed.
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const { return captured_.str(); }

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(captured_.str());
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

struct Report {
    double result;
    std::string text;
    std::vector<std::string> lines;
};

Report run(const std::string& cardList, int deals, int players, bool quiet) {
    CoutCapture capture;
    const double result = simulate(cardList, deals, players, quiet);
    // The text is copied out before capture is destroyed and std::cout gets its own buffer back.
    return {result, capture.text(), capture.lines()};
}

// A double as the stream writes it by default.
std::string printed(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Groups 4 and 6 are the two whole card codes; 5 and 7 are only their values. The sign before nan
// is optional because streams may print either form.
const std::regex seatLine(
    R"(^(-?nan|-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?)% ([CDSH](10|[2-9JQKA])) ([CDSH](10|[2-9JQKA]))$)");

std::string percentageOf(const std::string& line) { return line.substr(0, line.find('%')); }

void expectReportFormat(const Report& report, int deals, int players) {
    ASSERT_EQ(report.lines.size(), static_cast<std::size_t>(players) + 1) << report.text;
    for (int seat = 0; seat < players; ++seat) {
        std::smatch match;
        const std::string& line = report.lines[static_cast<std::size_t>(seat)];
        ASSERT_TRUE(std::regex_match(line, match, seatLine)) << line;
        EXPECT_NE(match[4], match[6]) << line;  // two different hole cards
    }
    EXPECT_TRUE(std::regex_match(report.lines.back(),
                                 std::regex("^Executed " + std::to_string(deals) + " simulations in [0-9]+Ms$")))
        << report.lines.back();
    // std::getline drops the line ends, so the final newline shows only in the raw text.
    EXPECT_EQ(report.text.back(), '\n');
    // Compared as text, which also works for NaN, since NaN never equals itself.
    EXPECT_EQ(percentageOf(report.lines.front()), printed(report.result));
}

TEST(Simulate, QuietPrintsNothing) {
    const Report report = run("S6,DA", 60, 2, true);
    EXPECT_EQ(report.text, "");
    ASSERT_FALSE(std::isnan(report.result));
    EXPECT_GE(report.result, 0);
    EXPECT_LE(report.result, 100);
    // Seat 1's share of the first 59 deals.
    const double wins = report.result / 100 * 59;
    // With 23 wins the result is 2300 / 59, about 38.98, which scales back to 23.
    EXPECT_NEAR(wins, std::round(wins), 1e-9);

    // A single deal leaves no counted deal to divide by, hence NaN.
    EXPECT_EQ(run("", 1, 3, true).text, "");
    EXPECT_TRUE(std::isnan(run("", 1, 3, true).result));
}

TEST(Simulate, ReportShowsEverySeatAndTheDealCount) {
    const Report report = run("S6,DA", 200, 3, false);
    expectReportFormat(report, 200, 3);
    const std::string& first = report.lines.front();
    // The card listed last comes first.
    EXPECT_EQ(first.substr(first.size() - 6), " DA S6");
    const double wins = report.result / 100 * 199;
    EXPECT_NEAR(wins, std::round(wins), 1e-9);
}

TEST(Simulate, OneDealGivesNaN) {
    const Report report = run("S6,DA", 1, 2, false);
    EXPECT_TRUE(std::isnan(report.result));
    expectReportFormat(report, 1, 2);
    for (std::size_t seat = 0; seat < 2; ++seat) {
        EXPECT_NE(percentageOf(report.lines[seat]).find("nan"), std::string::npos) << report.lines[seat];
    }
}

TEST(Simulate, TwoDealsGiveZeroOrHundred) {
    for (int round = 0; round < 5; ++round) {
        const Report report = run("", 2, 3, false);
        // Only one deal counts here, so a share is 0/1 or 1/1.
        EXPECT_TRUE(report.result == 0 || report.result == 100) << report.result;
        expectReportFormat(report, 2, 3);
        int hundreds = 0;
        for (std::size_t seat = 0; seat < 3; ++seat) {
            const std::string percentage = percentageOf(report.lines[seat]);
            EXPECT_TRUE(percentage == "0" || percentage == "100") << report.lines[seat];
            hundreds += percentage == "100";
        }
        EXPECT_EQ(hundreds, 1);  // the first deal had exactly one winner
    }
}

TEST(Simulate, TwoSeatsShareAllWins) {
    const Report report = run("", 300, 2, false);
    expectReportFormat(report, 300, 2);
    const double first = std::stod(percentageOf(report.lines[0]));
    const double second = std::stod(percentageOf(report.lines[1]));
    // Printed shares keep six significant digits: 144 and 155 wins of 299 read 48.1605 and
    // 51.8395. The tolerance covers that rounding.
    EXPECT_NEAR(first + second, 100, 1e-3);
}

}  // namespace
