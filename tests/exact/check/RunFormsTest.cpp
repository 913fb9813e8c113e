// A run's text read against a few hand names of its own: handcensus' one
// block and wintally's two, with no enumeration behind them, so that each
// fault of the reading shows in a line or two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/check/RunForms.hpp"

using exact::internal::parseRun;

namespace {

// A block of three names, each a share of `trials` hands or deals.
exact::ExactBlock namesBlock(const std::string& title, int trials) {
    exact::ExactBlock block{title, {}};
    for (const char* name : {"Flush", "HighCard", "Straight"}) {
        exact::Spread spread;
        spread.law = exact::Spread::Law::Binomial;
        spread.trials = trials;
        spread.perCount = 100.0 / trials;
        block.lines.push_back({name, 100.0 / 3, 1, spread});
    }
    return block;
}

// "" for a text in the form; else where it is not starts so.
void expectWhere(const std::string& where, const std::string& expected, const std::string& text) {
    if (expected.empty()) {
        EXPECT_EQ(where, "") << text;
    } else {
        EXPECT_EQ(where.substr(0, expected.size()), expected) << text;
    }
}

const std::vector<exact::ExactBlock> census{namesBlock("hands", 200000)};
const std::vector<exact::ExactBlock> wins{namesBlock("% in the showdown", 100000), namesBlock("% in the flop", 100000)};

TEST(RunForms, NamesAreReadInTheirOrderEachOnceAddingUpToAll) {
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        // 200000 hands: 50000, 100000 and 50000; a name of no hand may be
        // left out, the last as any other.
        {"Flush 25%\nHighCard 50%\nStraight 25%\n", ""},
        {"HighCard 50%\nStraight 50%\n", ""},
        {"Flush 50%\nHighCard 50%\n", ""},
        {"Straight 100%\n", ""},
        {"Flush 25%\nFlush 25%\nStraight 50%\n", "line 2: expected \"NAME SHARE%\" with one of the hand names after"},
        {"HighCard 50%\nFlush 25%\nStraight 25%\n", "line 2: expected \"NAME SHARE%\" with one of the hand names"},
        {"Flush 25%\nHighCard 50%\nPair 25%\n", "line 3: expected \"NAME SHARE%\" with one of the hand names"},
        // The counts add up to every hand, neither fewer nor more.
        {"Flush 25%\nHighCard 50%\nStraight 24.9995%\n", "line 3: the lines' counts add up to 199999, not 200000"},
        {"Flush 25.0005%\nHighCard 50%\nStraight 25%\n", "line 3: the lines' counts add up to 200001, not 200000"},
        {"Flush 24.9995%\nHighCard 50%\nStraight 25.0005%\n", ""},
        // A share far beyond any count is refused as one, from either side.
        {"Flush 1e+30%\nHighCard 50%\nStraight 25%\n",
         "line 1: \"1e+30\" is no count out of 200000 as the program prints it (200000 of them is 100)"},
        {"Flush -1e+300%\nHighCard 50%\nStraight 25%\n",
         "line 1: \"-1e+300\" is no count out of 200000 as the program prints it (0 of them is 0)"},
        // Cut short: where the text ends, and what was due there.
        {"Flush 25%\nHighCard 50%\n",
         "line 3: the text ends here; expected \"NAME SHARE%\" lines whose counts add up "
         "to 200000 (those above add up to 150000)"},
    };
    for (const Case& c : cases) {
        expectWhere(parseRun(catalog::Program::Handcensus, c.text, census).where, c.where, c.text);
    }
}

TEST(RunForms, WintallysTwoBlocksAddUpEachToItsDeals) {
    const std::string showdown =
        "Flush 25% in the showdown\nHighCard 50% in the showdown\nStraight 25% in the showdown\n";
    const std::string flop = "HighCard 60% in the flop\nStraight 40% in the flop\n";
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {showdown + flop, ""},
        {showdown + "HighCard 60% in the flop\nStraight 39.999% in the flop\n",
         "line 5: the lines' counts add up to 99999, not 100000"},
        {showdown,
         "line 4: the text ends here; expected \"NAME SHARE% in the flop\" lines whose counts add up to "
         "100000"},
        {flop, "line 1: expected \"NAME SHARE% in the showdown\" lines whose counts add up to 100000"},
    };
    for (const Case& c : cases) {
        const exact::internal::ParsedRun run = parseRun(catalog::Program::Wintally, c.text, wins);
        expectWhere(run.where, c.where, c.text);
        if (c.where.empty()) {
            // Every name of both blocks has its measure, printed or not.
            EXPECT_EQ(run.measures.size(), 6U);
            long shown = 0;
            for (const auto& measure : run.measures) shown += measure.line != 0 ? 1 : 0;
            EXPECT_EQ(shown, 5);
        }
    }
}

}  // namespace
