// exactodds' classes and versus run as a user runs them: their tables, and
// one line with status 2 for every argument they cannot take.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExactoddsRun.hpp"

namespace {

// One line on standard error and status 2, within the seconds given (a
// deadline, stretched to the machine).
void expectUsageError(const std::vector<std::string>& arguments, const std::string& message, int seconds = 120) {
    RunOptions options;
    options.arguments = arguments;
    options.timeoutSeconds = seconds;
    const ProcessResult result = runProcess(programPath("exactodds"), options);
    std::string call;
    for (const auto& argument : arguments) call += argument + " ";
    EXPECT_EQ(result.exitCode, 2) << call;
    EXPECT_EQ(result.out, "") << call;
    // The whole of standard error is compared, so a second line or a progress line would fail too.
    // Callers pass only the middle of the message; the program's name and the pointer to --help
    // are added here.
    EXPECT_EQ(result.err, "exactodds: " + message + " (try --help)\n") << call;
}

TEST(ExactoddsClasses, PrintsEveryClassOnTheFlop) {
    const ProcessResult result = exactodds({"classes", "--cards", "5", "--rules", "these"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("classes: each start class against one random hand, these rules, exact\n"
                               "  five cards each: the hole cards and every flop, no turn or river\n",
                               0),
              0u)
        << result.out;
    // The old spelling names the same game.
    EXPECT_EQ(exactodds({"classes", "--board", "flop", "--rules=these"}).out, result.out);
    // The aces as duotally's SA,HA: 95.504 % of the flop deals won.
    EXPECT_NE(result.out.find("\n  AA          6      95.504"), std::string::npos) << result.out;
    // The number beside a class counts the two-card hands in it: 4 x 3 / 2 = 6 for a pair such as
    // AA, 4 x 3 = 12 for two ranks in different suits such as 32o.
    EXPECT_NE(result.out.find("\n  32o        12"), std::string::npos);
    // Thirteen ranks make 13 pairs, 78 suited and 78 offsuit classes, 169 lines in all; the other
    // 4 include the two header lines checked above. An added line, even a blank one, changes the
    // count.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 4 + 169);
}

TEST(ExactoddsClasses, WrongArgumentsGetOneLine) {
    expectUsageError({"classes", "--rules", "poker"}, "--rules takes standard or these, not poker");
    expectUsageError({"classes", "--board", "turn"}, "--board takes flop or full, not turn");
    expectUsageError({"classes", "--board"}, "--board takes a value");
    expectUsageError({"classes", "--rules", "these", "--rules", "these"}, "--rules given twice");
    expectUsageError({"classes", "--dead", "SA"}, "unknown option --dead");
    expectUsageError({"classes", "AA"}, "classes takes no argument AA");
}

TEST(ExactoddsRules, TwinoddsDealsNoHandToJudge) {
    const ProcessResult result = exactodds({"--rules", "standard", "twinodds"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("twinodds deals no hand to judge", 0), 0u) << result.out;
    // Behind the note comes the same table as without --rules. The + 1 steps over the newline;
    // were the table missing, npos + 1 would wrap to 0 and the comparison would fail on the note
    // instead of substr throwing.
    EXPECT_EQ(result.out.substr(result.out.find("\ntwinodds: ") + 1), exactodds({"twinodds"}).out);
}

TEST(ExactoddsRules, WrongArgumentsGetOneLine) {
    expectUsageError({"--rules"}, "--rules takes a value");
    expectUsageError({"--rules", "poker"}, "--rules takes standard or these, not poker");
    expectUsageError({"--rules", "standard", "nosuch"}, "unknown program or arguments: nosuch");
    expectUsageError({"--rules", "these", "main"}, "main takes one card list");
    expectUsageError({"--rules", "standard", "main", "S6,DA"},
                     "main plays these rules: its values are theirs, not --rules standard's");
    expectUsageError({"--rules", "standard", "handcensus", "x"}, "unexpected argument after handcensus: x");
}

TEST(ExactoddsVersus, HandAgainstHandOnEveryBoard) {
    const ProcessResult result = exactodds({"versus", "AsAh", "SK,HK", "--rules", "standard"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Hands are read rank first (AsAh) or suit first with a comma (SK,HK), and shown as typed.
    // Four cards held leave 48, and 48 choose 5 boards are 1712304 deals. Equity is the win plus
    // half the tie: 82.3648 + 0.543595 / 2 = 82.6366.
    EXPECT_EQ(result.out,
              "versus: AsAh SK,HK; standard poker, board none, dead none\n"
              "  exact, every deal counted: 1712304 deals\n"
              "  hand          win         tie      equity\n"
              "  AsAh      82.3648    0.543595     82.6366\n"
              "  SK,HK     17.0916    0.543595     17.3634\n"
              "  (win: the whole pot; tie: a split of it; equity: the mean share, a split\n"
              "   shared equally)\n");
}

TEST(ExactoddsVersus, ARangeAgainstARandomHandOnAFlop) {
    const ProcessResult result = exactodds({"versus", "TT+", "random", "--board", "Td7c2h", "--dead", "As"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("versus: TT+ random; these rules, board Td7c2h, dead As\n  exact"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\n  random  "), std::string::npos);
}

TEST(ExactoddsVersus, WrongArgumentsGetOneLine) {
    expectUsageError({"versus", "AA"}, "versus takes two to six hands");
    expectUsageError({"versus", "AA", "KK", "QQ", "JJ", "TT", "99", "88"}, "versus takes two to six hands");
    expectUsageError({"versus", "AA", "AKx"}, "AKx: after two ranks s (one suit) or o (two): AKs, AKo or AK");
    expectUsageError({"versus", "AQs-K8s", "AA"}, "AQs-K8s: a dash range keeps its first card: AQs-A8s");
    // A shell splits an unquoted AKs, QQ at the blank, which leaves a first argument ending in a
    // comma; the message tells how to quote it.
    expectUsageError({"versus", "AKs,", "QQ", "AA"},
                     "AKs,: nothing after the last comma; a list with blanks is one argument, in quotes: \"AKs, QQ\"");
    expectUsageError({"versus", "AsKs", "KsQs"}, "a card listed twice: Ks");
    expectUsageError({"versus", "AA", "KK", "--board", "2c3c4c5c6c7c"}, "more than five board cards: 6");
    expectUsageError({"versus", "AA", "KK", "--board", "AsAh", "--dead", "AdAc"}, "AA leaves the hand no cards");
    expectUsageError({"versus", "AA", "KK", "--board", "Zz"}, "--board: no card: Zz");
    expectUsageError({"versus", "AA", "KK", "--rules", "holdem"}, "--rules takes standard or these, not holdem");
    expectUsageError({"versus", "AA", "KK", "--turn", "2c"}, "unknown option --turn");
}

// The deck less the cards named, as one text.
std::string everyCardBut(const std::string& named) {
    std::string rest;
    for (const char rank : std::string("23456789TJQKA")) {
        for (const char suit : std::string("shdc")) {
            // The search works on run-together text because no rank character is also a suit
            // character: a two-character match can only begin where a card begins.
            const std::string card{rank, suit};
            if (named.find(card) == std::string::npos) rest += card;
        }
    }
    return rest;
}

// A matchup that leaves no deal is refused at once, before any deal is
// counted or drawn, however the hands are ordered: too few cards for the
// hands and the board, or ranges that cannot all be dealt together.
TEST(ExactoddsVersus, NoDealIsOneLineAtOnceInAnyOrder) {
    // Nine ranks of four suits make 36 dead cards, so 52 - 36 = 16 are left, one fewer than 6 x 2
    // + 5 = 17.
    const std::string lowCards = "2c2d2h2s3c3d3h3s4c4d4h4s5c5d5h5s6c6d6h6s7c7d7h7s8c8d8h8s9c9d9h9sTcTdThTs";
    // Only these eight cards stay out of the dead list. With 2c3c4c5c on the board four are left,
    // while two hands and the fifth board card need 5.
    const std::string allButAFew = everyCardBut("AsKsQdQc2c3c4c5c");
    const std::string noBoard = "no deal: 6 hands and 5 board cards take 17 cards, 16 are left";
    const std::string noFifth = "no deal: 2 hands and 1 board card take 5 cards, 4 are left";
    const std::string apart = "the hands leave each other no cards";
    // In the cases marked apart enough cards are left, but the ranges collide: with AcAd dead, two
    // AA hands both need the single pair AsAh, and five A2+ hands need five aces where the deck
    // has four. The colliding hands stand first, last and separated, so the refusal cannot depend
    // on meeting them early.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"random", "random", "random", "random", "random", "random", "--dead", lowCards}, noBoard},
        {{"AA", "random", "random", "random", "random", "KK", "--dead", lowCards}, noBoard},
        {{"AsKs", "QdQc", "--board", "2c3c4c5c", "--dead", allButAFew}, noFifth},
        {{"AsKs", "QdQc", "--board", "2c3c4c5c", "--dead", allButAFew, "--rules", "standard"}, noFifth},
        {{"random", "random", "--board", "2c3c4c5c", "--dead", allButAFew}, noFifth},
        {{"random", "random", "random", "AA", "AA", "--dead", "AcAd"}, apart},
        {{"random", "random", "random", "random", "AA", "AA", "--dead", "AcAd"}, apart},
        {{"AA", "random", "random", "AA", "random", "random", "--dead", "AcAd"}, apart},
        {{"AA", "AA", "random", "random", "random", "random", "--dead", "AcAd", "--rules", "standard"}, apart},
        {{"random", "A2+", "A2+", "A2+", "A2+", "A2+"}, apart},
        {{"A2+", "A2+", "random", "A2+", "A2+", "A2+"}, apart},
    };
    for (const auto& [arguments, message] : cases) {
        std::vector<std::string> call = {"versus"};
        call.insert(call.end(), arguments.begin(), arguments.end());
        // One second replaces the default 120: a program that began to count or draw before
        // noticing would risk the deadline.
        expectUsageError(call, message, 1);
    }
}

TEST(ExactoddsVersus, AListOfTwoCardHandsIsARange) {
    // With all five board cards given nothing is left to draw, so the deals are just the pairings:
    // two hands in the list times one opponent makes 2.
    const ProcessResult result = exactodds({"versus", "AsKs,AsQs", "QdQc", "--board", "2c7d9sJhQh"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("  exact, every deal counted: 2 deals\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\n  AsKs,AsQs  "), std::string::npos) << result.out;
}

// A list typed with blanks, lower case and a weight, as one argument.
TEST(ExactoddsVersus, AWeightedListAsOneArgument) {
    // The weight leaves the number of deals alone: 6 hands of QQ and 6 of KK against one AsAh,
    // times 1712304 boards, give 20547648. The row keeps the list as typed, blank and lower case
    // included.
    const ProcessResult result = exactodds({"versus", "qq@50, KK", "AsAh"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("versus: qq@50, KK AsAh; these rules, board none, dead none\n"
                              "  exact, every deal counted: 20547648 deals\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\n  qq@50, KK     17.9388 "), std::string::npos) << result.out;
}

// A quick question shows no progress line, even on a terminal.
TEST(ExactoddsVersus, AQuickQuestionDrawsNothingOnATerminal) {
    RunOptions options;
    options.arguments = {"versus", "AsKs", "QdQc"};
    // Standard error is a terminal here, where a progress line could show; about 1.7 million deals
    // must finish without one.
    options.terminalErr = true;
    const ProcessResult result = runProcess(programPath("exactodds"), options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("  exact, every deal counted: 1712304 deals\n"), std::string::npos) << result.out;
}

}  // namespace
