// exactodds run as a user runs it: its tables, the check of a run on
// standard input and from a file, and its usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "ExactoddsRun.hpp"
#include "RunTexts.hpp"
#include "exactodds/CsvReader.hpp"

namespace {

TEST(Exactodds, ChecksARunOnStandardInputWithItsStatus) {
    // Status 0 is a run accepted, 1 a run rejected, 2 text that could not be judged. The dash
    // names standard input; twinodds without a file reads it too, as the second call shows.
    const ProcessResult honest = exactodds({"check", "twinodds", "-"}, twinoddsText());
    EXPECT_EQ(honest.exitCode, 0) << honest.err;
    EXPECT_NE(honest.out.find("accepted: all 4 values"), std::string::npos) << honest.out;

    const ProcessResult tampered = exactodds({"check", "twinodds"}, twinoddsText({0, 0, 9}));
    EXPECT_EQ(tampered.exitCode, 1) << tampered.err;
    EXPECT_NE(tampered.out.find("rejected: 1 of 4 values outside the bound, the first at line 5"), std::string::npos);
    // A rejection is a verdict, so it is printed on standard output and standard error stays
    // empty. Text that does not have the form of a run goes the other way, as below.
    EXPECT_EQ(tampered.err, "");

    const ProcessResult malformed = exactodds({"check", "twinodds", "-"}, withLine(twinoddsText(), 2, "x"));
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_EQ(malformed.out, "");
    EXPECT_EQ(malformed.err,
              "exactodds: standard input: line 2: expected \"NUMBER% chance of getting a random pair.\" (not "
              "twinodds's form)\n");
}

// What cannot be read, or written, is no rejected run: status 2, one line.
TEST(Exactodds, UnreadableInputAndUnwritableOutputAreStatusTwoInOneLine) {
    // The commands run in a temporary folder of their own, so duotally.txt and -run.txt are
    // missing there, and the folder itself serves as a path that exists but cannot be read as a
    // file.
    TempDirectory directory;
    const std::string manyLines(std::size_t{3} << 20, '\n');
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        bool inputIsFolder;
        std::string err;
    };
    // With no FILE, check duotally looks for duotally.txt in the working folder, where check
    // twinodds reads standard input. The 8 MiB of zero bytes hold no newline and so form a single
    // line far past 4096 bytes, refused for its length.
    const Case cases[] = {
        {{"check", "duotally"}, "", false, "exactodds: cannot read duotally.txt: No such file or directory\n"},
        // After "--" a name that starts with a dash is the file's.
        {{"check", "duotally", "--", "-run.txt"},
         "",
         false,
         "exactodds: cannot read -run.txt: No such file or directory\n"},
        {{"check", "wintally", directory.path()},
         "",
         false,
         "exactodds: cannot read " + directory.path() + ": Is a directory\n"},
        {{"check", "handcensus", "-"}, "", true, "exactodds: cannot read standard input: Is a directory\n"},
        // Input of any size is read in bounded memory: a line longer than
        // any run prints, or more lines than any run prints.
        {{"check", "handcensus", "-"},
         std::string(std::size_t{8} << 20, '\0'),
         false,
         "exactodds: standard input: line 1: longer than 4096 bytes, as no run prints a line\n"},
        {{"check", "duoworth", "-"},
         manyLines,
         false,
         "exactodds: standard input: line 1048577: the text goes on past 1048576 bytes, more than any run prints\n"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.arguments = c.arguments;
        options.input = c.input;
        if (c.inputIsFolder) options.inputFile = directory.path();
        options.directory = directory.path();
        const ProcessResult result = runProcess(programPath("exactodds"), options);
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    RunOptions options;
    options.arguments = {"check", "twinodds", "-"};
    options.input = twinoddsText();
    options.out = Stdout::ClosedReader;
    // A write to a pipe nobody reads raises SIGPIPE, which by default ends the process without a
    // word. Ignored, it becomes a failed write that the program can report. The run fed in is the
    // one accepted above, so status 2 comes from the output alone.
    options.ignoreSigpipe = true;
    const ProcessResult closed = runProcess(programPath("exactodds"), options);
    EXPECT_EQ(closed.exitCode, 2);
    EXPECT_EQ(closed.err, "exactodds: cannot write standard output: Broken pipe\n");
}

TEST(Exactodds, TwinoddsCheckRefusesATerminalForItsInput) {
    RunOptions options;
    options.arguments = {"check", "twinodds"};
    options.terminalIn = true;
    // The input is kept open so that no end of input arrives: a program that tried to read the
    // terminal would wait, not stop by chance with an error of its own.
    options.keepInputOpen = true;
    const ProcessResult result = runProcess(programPath("exactodds"), options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "exactodds: check twinodds reads twinodds' output, piped in or from a file, not a terminal\n");
}

// Alone, exactodds names every command with an example, on one screen,
// where it printed the six tables' four thousand lines.
TEST(Exactodds, AloneItNamesEveryCommandWithAnExample) {
    const ProcessResult result = exactodds({});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    std::istringstream lines(result.out);
    std::set<std::string> commands;
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 80U) << line;
        // The prefix is 12 characters, and the command runs from there to the next blank: in "
        // exactodds versus AA KK" that blank is at 18, and 18 - 12 = 6 characters give versus.
        // With no further blank the count is huge and substr takes the rest of the line.
        if (line.starts_with("  exactodds ")) commands.insert(line.substr(12, line.find(' ', 12) - 12));
    }
    EXPECT_LE(count, 24);
    // Being a set, it counts several examples of one command once. --rules is among the names
    // because it may stand before the command.
    EXPECT_EQ(commands, (std::set<std::string>{"--rules", "all", "check", "classes", "duotally", "main", "versus"}));
}

TEST(Exactodds, PrintsTwinoddsTable) {
    const ProcessResult result = exactodds({"twinodds"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("twinodds: ", 0), 0u);
    // Labels and means come from exactValues and are formatted by the helper printed, so a changed
    // value needs no edit here: the test is about the table showing them.
    for (const auto& line : exact::exactValues("twinodds")[0].lines) {
        EXPECT_NE(result.out.find(line.label), std::string::npos) << line.label;
        EXPECT_NE(result.out.find(printed(line.mean)), std::string::npos) << line.label;
    }
}

// The header of the starts block and a few of its lines, as exactodds
// PROGRAM prints them.
TEST(Exactodds, PrintsEachStartTableWithItsOwnColumns) {
    struct Case {
        const char* program;
        std::vector<std::string> lines;
    };
    // Worked starts: K counts 13 and C7 adds 7 hundredths, so C7,DK is 13.07 and DK,C7 is 7.13;
    // C10,D9 is 9 + 0.10, printed 9.1 without its last zero, and D9,C10 is 10.09. The exact column
    // is 60.7587 for the C7 and DK start in either order. A leading newline in a pattern ties it
    // to the start of a line.
    const Case cases[] = {
        // duotally prints every start: no chance of being printed.
        {"duotally", {"    line          exact          sd\n", "    C2,D2        66.331     1.49517\n"}},
        {"duowinners", {"    line          exact          sd      above 50\n"}},
        // The start value is the second card's number with the first's as
        // hundredths.
        {"duoworth",
         {"    line      value       exact          sd      above 50\n", "\n    C7,DK     13.07     60.7587 ",
          "\n    DK,C7      7.13     60.7587 ", "\n    C10,D9      9.1 ", "\n    D9,C10    10.09 "}},
    };
    for (const auto& [program, lines] : cases) {
        SCOPED_TRACE(program);
        const ProcessResult result = exactodds({program});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The text is cut at the summary, so that a heading or number further down cannot stand in
        // for one missing from the starts block. Without a summary, find gives npos and the whole
        // text is searched.
        const std::string starts = result.out.substr(0, result.out.find("  summary\n"));
        for (const auto& line : lines) EXPECT_NE(starts.find(line), std::string::npos) << line;
        if (std::string(program) == "duotally") {
            EXPECT_EQ(starts.find("above 50"), std::string::npos);
        }
    }
}

TEST(Exactodds, MainShowsWhereTheListedCardsGoAtEachTable) {
    // Dealt from the last card listed: seat 1's aces win heads-up and with
    // five players, and lose with three (seat 3's two pair on the flop D4
    // C5 S6). "x" is no card code, and DA is listed twice.
    const ProcessResult result = exactodds({"main", "DQ,CK,C8,H7,S6,C5,D4,H5,S4,D3,C2,DA,CA,x,DA"});
    EXPECT_EQ(result.exitCode, 0);
    // The 15 entries give 13 cards once x and the repeated DA are dropped. Each table takes two
    // cards a seat and three for the flop: 2 players use 7 and leave 6, 3 use 9 and leave 4, 5 use
    // all 13. With every card known the values are 0 or 100, with no spread.
    EXPECT_EQ(result.out,
              "main DQ,CK,C8,H7,S6,C5,D4,H5,S4,D3,C2,DA,CA,x,DA: the last card listed is dealt\n"
              "  first, two cards to each seat in turn, then the flop\n"
              "  2 players: seat 1 DA CA, seat 2 C2 D3, flop S4 H5 D4; not dealt: C5 S6 H7 C8\n"
              "    CK DQ\n"
              "  3 players: seat 1 DA CA, seat 2 C2 D3, seat 3 S4 H5, flop D4 C5 S6; not dealt:\n"
              "    H7 C8 CK DQ\n"
              "  5 players: seat 1 DA CA, seat 2 C2 D3, seat 3 S4 H5, seat 4 D4 C5, seat 5 S6\n"
              "    H7, flop C8 CK DQ\n"
              "  players      value         sd\n"
              "        2        100          0  exact\n"
              "        3          0          0  exact\n"
              "        5        100          0  exact\n"
              "  (value: seat 1's win percentage that a run of 3000 deals estimates, 2999\n"
              "   counted; sd: its spread)\n");
    // Both notes are warnings: the table is still printed and the status stays 0. DA counts at the
    // end of the list, its last mention, and so is seat 1's first card.
    EXPECT_EQ(result.err,
              "exactodds: ignored \"x\": not card codes (a kind C, D, S or H, then 2-10, J, Q, K or A, e.g. "
              "S6,DA)\n"
              "exactodds: listed more than once: DA (each card is dealt once, where its last mention puts it)\n");
}

TEST(Exactodds, WrongArgumentsAreUsageErrorsNamingTheArgumentAtFault) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;  // before " (try --help)"
    };
    // The byte in bad\001arg is written in octal because a hex escape takes every hex digit that
    // follows: \x01arg would swallow the a. The hex escapes in the other cases have no hex digit
    // after them. check main fails although main is a command, since it is no statistics program.
    const Case cases[] = {
        {{"nosuch"}, "unknown program: nosuch"},
        {{"twinodds", "extra"}, "unexpected argument after twinodds: extra"},
        {{"all", "twinodds"}, "unexpected argument after all: twinodds"},
        {{"duoworth", "duoworth.txt"}, "unexpected argument after duoworth: duoworth.txt"},
        {{"main"}, "main takes one card list"},
        {{"main", "S6,DA", "HK"}, "unexpected argument after the card list: HK"},
        {{"check"}, "check takes PROGRAM [FILE]"},
        {{"check", "main"}, "no statistics program: main"},
        {{"check", "duotally", "a", "b"}, "unexpected argument after the file a: b"},
        // Bytes a terminal would act on are shown escaped, also in the
        // messages of the commands.
        {{"bad\001arg"}, "unknown program: bad\\x01arg"},
        {{"twinodds", "e\x1b[2J"}, "unexpected argument after twinodds: e\\x1b[2J"},
        {{"check", "du\x7f"}, "no statistics program: du\\x7f"},
        {{"classes", "x\x9b"}, "classes takes no argument x\\x9b"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments[0] + " and " + std::to_string(arguments.size() - 1) + " more");
        const ProcessResult result = exactodds(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // The message need only start the line, which leaves room for a hint between it and the
        // pointer to --help; the newline count below then keeps it all on one line.
        EXPECT_EQ(result.err.rfind("exactodds: " + message, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("(try --help)\n"), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    const ProcessResult help = exactodds({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: exactodds [all | PROGRAM | main CARDS | check PROGRAM [FILE]]"), std::string::npos)
        << help.out;
}

}  // namespace

namespace {

// Command lines as a new user types them, and what each gives: its status
// and the start of its standard output, or its one line on standard error.
// Options go anywhere after the command, as --option value or
// --option=value; --rules before the command counts for it.
TEST(Exactodds, CommandLinesAsTyped) {
    // For status 0 standard error must be empty and out gives the start of the output; for status
    // 2 err is the whole message, less the program's name and the ending.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // the start of standard output
        std::string err;  // before " (try --help)", for status 2
    };
    const std::string aces = "versus: AA KK; standard poker, board none, dead none\n  exact, every deal counted: ";
    const std::string classes = "classes: each start class against one random hand, standard poker, exact\n";
    // Two counts worked: random against random on 2c is (51 choose 2) x (49 choose 2) x (47 choose
    // 4) = 1275 x 1176 x 178365 = 267440481000. TT+ against AK has 384 pairings, 3 x 6 x 16 for
    // TT, JJ and QQ and 2 x 6 x 8 for KK and AA, which hold two of the cards AK needs; 384 x
    // 1712304 = 657524736.
    const Case cases[] = {
        {{"--rules", "standard", "versus", "AA", "KK"}, 0, aces, ""},
        {{"versus", "AA", "KK", "--rules=standard"}, 0, aces, ""},
        {{"versus", "--rules", "standard", "AA", "KK"}, 0, aces, ""},
        {{"--rules", "standard", "classes"}, 0, classes + "  seven cards each", ""},
        {{"classes", "--rules=standard", "--cards=5"}, 0, classes + "  five cards each", ""},
        {{"--rules=standard", "twinodds"}, 0, "twinodds deals no hand to judge", ""},
        {{"twinodds", "--rules", "standard"}, 0, "twinodds deals no hand to judge", ""},
        {{"--threads", "1", "duotally"}, 0, "duotally: ", ""},
        {{"check", "handcensus", "--help"}, 0, "Usage: exactodds check PROGRAM [FILE]", ""},
        {{"versus", "--help"}, 0, "Usage: exactodds versus HAND HAND...", ""},
        {{"versus", "-h"}, 0, "Usage: exactodds versus HAND HAND...", ""},
        {{"classes", "--help"}, 0, "Usage: exactodds classes ", ""},
        {{"main", "--help"}, 0, "Usage: exactodds main CARDS", ""},
        {{"duoworth", "--help"}, 0, "Usage: exactodds PROGRAM | all ", ""},
        // Five cards each: the board stops at three.
        {{"versus", "AsKs", "QdQc", "--cards", "5", "--board", "2c3c4c"},
         0,
         "versus: AsKs QdQc; these rules, five cards, board 2c3c4c, dead none\n  exact, every deal counted: 1 deal\n",
         ""},
        {{"versus", "AA", "KK", "--cards", "5", "--board", "2c3c4c5c"}, 2, "", "more than three board cards: 4"},
        {{"versus", "AA", "KK", "--estimate", "--deals", "2000", "--seed", "7"},
         0,
         "versus: AA KK; these rules, board none, dead none\n  Monte Carlo estimate from 2000 random deals, seed "
         "7\n  se: the standard error of the number before it\n",
         ""},
        // More work than the default counts: estimated, or with --exact
        // counted; many deals of little work counted.
        {{"versus", "random", "random", "--board", "2c"},
         0,
         "versus: random random; these rules, board 2c, dead none\n  Monte Carlo estimate from 10000000 random deals "
         "(counting them would take more\n  than 300000000 steps)\n",
         ""},
        {{"versus", "random", "random", "--board", "2c", "--exact"},
         0,
         "versus: random random; these rules, board 2c, dead none\n  exact, every deal counted: 267440481000 deals\n",
         ""},
        {{"versus", "TT+", "AKs,AKo"},
         0,
         "versus: TT+ AKs,AKo; these rules, board none, dead none\n  exact, every deal counted: 657524736 deals\n",
         ""},
        {{"check", "handcensus", "--rules", "standard"},
         2,
         "",
         "check takes the runs of the programs, which play these rules, not --rules standard"},
        {{"versus", "AA", "KK", "--exact", "--estimate"}, 2, "", "--exact and --estimate exclude each other"},
        {{"versus", "AA", "KK", "--seed", "3"}, 2, "", "--seed goes with --estimate"},
        {{"versus", "AA", "KK", "--estimate", "--deals", "0"},
         2,
         "",
         "--deals takes a whole number from 1 to 10^11, not 0"},
        {{"versus", "AA", "KK", "--threads", "many"}, 2, "", "--threads takes a whole number from 1 to 256, not many"},
        {{"classes", "--cards", "6"}, 2, "", "--cards takes 5 or 7, not 6"},
        {{"classes", "--cards", "7", "--board", "flop"}, 2, "", "--cards 7 and --board flop name different games"},
        {{"classes", "--threads"}, 2, "", "--threads takes a value"},
        {{"versus", "AA", "KK", "--dead", "As", "--dead", "Ks"}, 2, "", "--dead given twice"},
        {{"--rules", "standard", "main", "S6,DA"},
         2,
         "",
         "main plays these rules: its values are theirs, not --rules standard's"},
        {{"--version", "all"}, 2, "", "--version takes no other arguments: all"},
        {{"versus", "AA", "KK", "--dead=\x1b[2J"}, 2, "", "--dead: no card: \\x1b[2J"},
        // The formats: a name of none, one with the check, and alone.
        {{"classes", "--format", "xml"}, 2, "", "--format takes text, csv or json, not xml"},
        {{"versus", "AA", "KK", "--format=CSV"}, 2, "", "--format takes text, csv or json, not CSV"},
        {{"main", "S6,DA", "--format"}, 2, "", "--format takes a value"},
        {{"check", "twinodds", "--format", "json"}, 2, "", "check prints its verdict as text only"},
        {{"--format", "csv"}, 2, "", "--format goes with a command"},
        {{"twinodds", "--format", "csv"}, 0, "kind,rules,program,block,estimate,line,exact,sd\n", ""},
        {{"classes", "--format=json"}, 0, "[\n  {\n    \"kind\": \"classes\",\n", ""},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const auto& argument : c.arguments) call += argument + " ";
        SCOPED_TRACE(call);
        const ProcessResult result = exactodds(c.arguments);
        EXPECT_EQ(result.exitCode, c.status) << result.err;
        // Only as much output as the case gives is compared; substr from 0 simply takes less when
        // the output is shorter, so that shows as a mismatch rather than an exception.
        EXPECT_EQ(result.out.substr(0, c.out.size()), c.out);
        EXPECT_EQ(result.err, c.status == 2 ? "exactodds: " + c.err + " (try --help)\n" : "");
    }
}

// A seeded estimate is the same whatever the workers; it prints the
// standard error of win and tie beside the equity's.
TEST(Exactodds, ASeededEstimateRepeatsOnAnyNumberOfWorkers) {
    const std::vector<std::string> question = {"versus",     "AK",      "QQ",    "--rules", "standard",
                                               "--estimate", "--deals", "30000", "--seed",  "12"};
    const ProcessResult one = exactodds([&] {
        auto arguments = question;
        arguments.insert(arguments.end(), {"--threads", "1"});
        return arguments;
    }());
    const ProcessResult four = exactodds([&] {
        auto arguments = question;
        arguments.insert(arguments.end(), {"--threads=4"});
        return arguments;
    }());
    EXPECT_EQ(one.exitCode, 0) << one.err;
    // The whole text is compared, so the output may not mention the number of workers, and the
    // deals drawn may not depend on how the work is shared out among them.
    EXPECT_EQ(one.out, four.out);
    std::istringstream lines(one.out);
    std::string line;
    // Four reads: the question, the line naming the estimate, the line explaining se, then the
    // column heading, which stays in line for the check. The rows follow directly, in the order
    // the hands were given.
    for (int i = 0; i < 4; ++i) std::getline(lines, line);
    EXPECT_EQ(line, "  hand         win          se         tie          se      equity          se") << one.out;
    for (const char* hand : {"AK", "QQ"}) {
        std::getline(lines, line);
        std::istringstream fields(line);
        std::string name;
        double win = 0, winError = 0, tie = 0, tieError = 0, equity = 0, equityError = 0;
        fields >> name >> win >> winError >> tie >> tieError >> equity >> equityError;
        EXPECT_EQ(name, hand);
        // The standard errors of shares of 30000 deals: about
        // sqrt(p (1 - p) / 30000) in percent.
        EXPECT_NEAR(winError, 100 * std::sqrt(win / 100 * (1 - win / 100) / 30000), 0.02) << line;
        // A share of 50 % would give 100 x sqrt(0.25 / 30000), about 0.289, so 0.02 leaves little
        // room: an error printed as a fraction instead of a percentage would miss it there.
        EXPECT_NEAR(tieError, 100 * std::sqrt(tie / 100 * (1 - tie / 100) / 30000), 0.02) << line;
        // A split gives a hand part of the pot, so equity is no plain yes-or-no share and the
        // formula above does not fit it; a positive value is all that is asked.
        EXPECT_GT(equityError, 0) << line;
    }
    // Another seed, another estimate.
    auto other = question;
    // Index 9 is the value after --seed; an argument put into question before it would make this
    // line change something else.
    other[9] = "13";
    EXPECT_NE(exactodds(other).out, one.out);
}

// Every line exactodds prints fits 80 columns: each command's output and
// its help.
TEST(Exactodds, EveryLineFitsEightyColumns) {
    TempDirectory directory;
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"--help"},
        {"all"},
        {"--rules", "standard"},
        {"classes"},
        {"classes", "--cards", "5", "--rules", "standard"},
        {"versus", "AsAh", "KsKh"},
        {"versus", "AsKs,AsQs,AhKh,AhQh", "QdQc", "random", "--board", "2c7d9s", "--rules", "standard"},
        {"versus", "AsKs,AsQs,AhKh,AhQh,AdKd", "QdQc", "--estimate", "--deals", "1000"},
        {"versus", "TT+", "random", "--board", "Td7c2h", "--dead", "As", "--cards", "7"},
        {"main", "S6,DA"},
        {"main", "DQ,CK,C8,H7,S6,C5,D4,H5,S4,D3,C2,DA,CA"},
        {"check", "twinodds", "-"},
        {"versus", "--help"},
        {"check", "--help"},
        {"classes", "--help"},
        {"main", "--help"},
        {"all", "--help"},
    };
    for (const auto& arguments : calls) {
        // Each call is given the altered twinodds text as its input, which is there for the check
        // with a dash and makes it print a rejection. The status is not looked at, since only the
        // width of the lines matters here.
        const ProcessResult result = exactodds(arguments, twinoddsText({0, 0, 9}), directory.path());
        std::istringstream lines(result.out + result.err);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80U) << (arguments.empty() ? "" : arguments[0]) << ": " << line;
        }
    }
}

}  // namespace

namespace {

// The lines of a text with every run of blanks one blank, none at the ends.
std::vector<std::string> squeezedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Reading by words drops the blanks at both ends and shrinks those between: "  AA
        // 6      95.504" becomes "AA 6 95.504". A blank line gives an empty entry, so the lines
        // still match the text one for one.
        std::istringstream words(line);
        std::string squeezed;
        for (std::string word; words >> word;) {
            if (!squeezed.empty()) squeezed += ' ';
            squeezed += word;
        }
        lines.push_back(squeezed);
    }
    return lines;
}

// Each command's table as CSV and as JSON: the same rows, fields and
// numbers in both (the CSV's text reading back as the JSON's double), each
// row a line of the text table with its numbers to the text's digits, and
// an estimate said to be one, with its standard errors.
TEST(Exactodds, CsvAndJsonCarryTheTextTablesNumbers) {
    struct Case {
        std::vector<std::string> arguments;
        bool estimate;
    };
    const Case cases[] = {
        {{"classes", "--cards", "5"}, false},
        // A hand with a comma and a blank: one quoted field.
        {{"versus", "AKs, QQ", "random", "--board", "Td7c2h"}, false},
        {{"versus", "AsKs", "QdQc", "--rules", "standard", "--estimate", "--deals", "20000", "--seed", "5"}, true},
        {{"main", "DQ,DJ,CA,CK,H9,S8,C7,D6"}, false},
        {{"duoworth"}, false},
        {{"--rules", "standard", "handcensus"}, false},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const auto& argument : c.arguments) call += argument + " ";
        SCOPED_TRACE(call);
        const ProcessResult text = exactodds(c.arguments);
        auto arguments = c.arguments;
        arguments.insert(arguments.end(), {"--format", "csv"});
        const ProcessResult csv = exactodds(arguments);
        arguments.back() = "json";
        const ProcessResult json = exactodds(arguments);
        for (const ProcessResult* result : {&text, &csv, &json}) {
            EXPECT_EQ(result->exitCode, 0) << result->err;
            EXPECT_EQ(result->err, "");
        }
        EXPECT_EQ(csv.out.find('\r'), std::string::npos) << "LF line ends only";
        const auto records = readCsv(csv.out);
        ASSERT_TRUE(records) << csv.out;
        ASSERT_FALSE(records->empty());
        const CsvRecord& header = records->front();
        // ordered_json keeps the fields in the order they were written, where the plain json type
        // sorts them by name. The text line rebuilt below relies on which field comes first and on
        // the order of the numbers.
        const nlohmann::ordered_json tables = nlohmann::ordered_json::parse(json.out);
        ASSERT_TRUE(tables.is_array());
        const std::vector<std::string> lines = squeezedLines(text.out);
        // Record 0 is the header, so rows start at 1. The counter is not reset for each table,
        // since the CSV holds the rows of all tables one after another under a single header.
        std::size_t record = 1;
        for (const nlohmann::ordered_json& table : tables) {
            EXPECT_EQ(table.value("estimate", false), c.estimate) << table.dump();
            for (const nlohmann::ordered_json& row : table.at("rows")) {
                ASSERT_LT(record, records->size());
                const CsvRecord& fields = (*records)[record++];
                ASSERT_EQ(fields.size(), header.size());
                // The CSV row against the JSON table's fields and the row's.
                for (std::size_t i = 0; i < header.size(); ++i) {
                    // A column may belong to the row or to the whole table, whose own fields are
                    // repeated on each of its CSV rows; the row is asked first. The contains calls
                    // guard the lookups: on a const object, operator[] must not be given a missing
                    // key.
                    const nlohmann::ordered_json* value = row.contains(header[i])     ? &row[header[i]]
                                                          : table.contains(header[i]) ? &table[header[i]]
                                                                                      : nullptr;
                    const std::string& field = fields[i];
                    if (value == nullptr || value->is_null()) {
                        // A column the table lacks, or a null, is an empty field in the CSV. That
                        // lets tables with different columns share one header.
                        EXPECT_EQ(field, "") << header[i];
                    } else if (value->is_number_float()) {
                        double read = 0;
                        // from_chars ignores the locale, and the check of end refuses characters
                        // left over after the number.
                        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), read);
                        EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
                        EXPECT_EQ(read, value->get<double>()) << header[i] << " " << field;
                    } else if (value->is_string()) {
                        EXPECT_EQ(field, value->get<std::string>()) << header[i];
                    } else {
                        // Whole numbers and booleans end here; dump writes them bare, such as 6 or
                        // true, and the CSV must hold the same text.
                        EXPECT_EQ(field, value->dump()) << header[i];
                    }
                }
                // The text's line: the row's name, then its numbers.
                std::string expected;
                for (auto field = row.begin(); field != row.end(); ++field) {
                    if (field == row.begin() && field->is_string()) expected = field->get<std::string>();
                    if (!field->is_number()) continue;
                    // A row whose first field is a number has no name. The test then keeps a blank
                    // from opening the expected text, as no squeezed line begins with one.
                    if (!expected.empty()) expected += ' ';
                    expected += field->is_number_float() ? printed(field->get<double>()) : field->dump();
                }
                // The match must end at a blank or at the end of the line, or 9.1 would be found
                // in 9.13. Words may follow, as exact does after main's numbers.
                const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                    return line.starts_with(expected) &&
                           (line.size() == expected.size() || line[expected.size()] == ' ');
                });
                EXPECT_TRUE(found) << expected;
            }
        }
        // Rows missing from the CSV already stop the loop at ASSERT_LT; this catches the opposite
        // case.
        EXPECT_EQ(record, records->size()) << "rows in CSV, not in JSON";
        if (c.estimate) {
            for (const char* name : {"win_se", "tie_se", "equity_se"})
                EXPECT_NE(std::find(header.begin(), header.end(), name), header.end()) << name;
        }
    }
}

}  // namespace
