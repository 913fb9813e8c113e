// exactodds run as a user runs it: its tables, the check of a run on
// standard input and from a file, and its usage errors.
#include <gtest/gtest.h>

#include "ExactoddsRun.hpp"
#include "RunTexts.hpp"

namespace {

// The exit status alone tells the three outcomes apart: 0 for an accepted run, 1 for a rejected
// one and 2 for text that is not in the program's form. The honest call names "-" and the tampered
// one leaves the file out, so both ways of asking for standard input are covered.
TEST(Exactodds, ChecksARunOnStandardInputWithItsStatus) {
    const ProcessResult honest = exactodds({"check", "twinodds", "-"}, twinoddsText());
    EXPECT_EQ(honest.exitCode, 0) << honest.err;
    EXPECT_NE(honest.out.find("accepted: all 4 values"), std::string::npos) << honest.out;

    // A rejection is a result and not an error, so its report goes to standard output and standard
    // error must stay empty.
    const ProcessResult tampered = exactodds({"check", "twinodds"}, twinoddsText({0, 0, 9}));
    EXPECT_EQ(tampered.exitCode, 1) << tampered.err;
    EXPECT_NE(tampered.out.find("rejected: 1 of 4 values outside the bound, the first at line 5"), std::string::npos);
    EXPECT_EQ(tampered.err, "");

    // Text that cannot be parsed yields no verdict at all: standard output stays empty, and the
    // message names the replaced line by its number, counted from 1.
    const ProcessResult malformed = exactodds({"check", "twinodds", "-"}, withLine(twinoddsText(), 2, "x"));
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_EQ(malformed.out, "");
    EXPECT_EQ(malformed.err,
              "exactodds: standard input: line 2: expected \"NUMBER% chance of getting a random pair.\" (not "
              "twinodds's form)\n");
}

// What cannot be read, or written, is no rejected run: status 2, one line.
TEST(Exactodds, UnreadableInputAndUnwritableOutputAreStatusTwoInOneLine) {
    TempDirectory directory;
    const std::string manyLines(std::size_t{3} << 20, '\n');
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        bool inputIsFolder;
        std::string err;
    };
    const Case cases[] = {
        {{"check", "duotally"}, "", false, "exactodds: cannot read duotally.txt: No such file or directory\n"},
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
        // Linux lets a folder be opened for reading and fails only the read itself, so this case
        // reaches the read error on standard input and not a failed open.
        if (c.inputIsFolder) options.inputFile = directory.path();
        // The first case names no file and falls back to duotally.txt, so it has to run in the
        // empty temporary directory, where no such file can be found.
        options.directory = directory.path();
        const ProcessResult result = runProcess(programPath("exactodds"), options);
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    RunOptions options;
    options.arguments = {"check", "twinodds", "-"};
    // The input is an honest run, which would end with status 0, so status 2 can come only from
    // the output that failed.
    options.input = twinoddsText();
    options.out = Stdout::ClosedReader;
    // By default SIGPIPE would end the process at its first write to the closed pipe. With the
    // signal ignored the write fails with EPIPE instead, and the program can still report it.
    options.ignoreSigpipe = true;
    const ProcessResult closed = runProcess(programPath("exactodds"), options);
    EXPECT_EQ(closed.exitCode, 2);
    EXPECT_EQ(closed.err, "exactodds: cannot write standard output: Broken pipe\n");
}

TEST(Exactodds, TwinoddsCheckRefusesATerminalForItsInput) {
    RunOptions options;
    options.arguments = {"check", "twinodds"};
    options.terminalIn = true;
    // With the input held open, the program has to refuse because it sees a terminal, not because
    // it met the end of its input.
    options.keepInputOpen = true;
    const ProcessResult result = runProcess(programPath("exactodds"), options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "exactodds: check twinodds reads twinodds' output, not a terminal: twinodds | exactodds check twinodds -\n");
}

TEST(Exactodds, PrintsTwinoddsTable) {
    const ProcessResult result = exactodds({"twinodds"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("twinodds: ", 0), 0u);
    // The expected labels and means come from the exact library itself, so the test follows a
    // change of the values. Each is looked for anywhere in the output, which leaves the layout of
    // the table free.
    for (const auto& line : exact::exactValues("twinodds")[0].lines) {
        EXPECT_NE(result.out.find(line.label), std::string::npos) << line.label;
        EXPECT_NE(result.out.find(printed(line.mean)), std::string::npos) << line.label;
    }
}

TEST(Exactodds, WrongArgumentsAreUsageErrors) {
    // These cover an unknown name, a missing program, a program that check does not take, one file
    // too many, main without its cards and an argument too many. Each call needs at least one
    // word, since the failure message prints arguments[0].
    const std::vector<std::vector<std::string>> calls = {
        {"nosuch"}, {"check"}, {"check", "main"}, {"check", "duotally", "a", "b"}, {"main"}, {"twinodds", "x"}};
    for (const auto& arguments : calls) {
        const ProcessResult result = exactodds(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments[0];
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("(try --help)"), std::string::npos) << result.err;
    }
    const ProcessResult help = exactodds({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: exactodds [PROGRAM | main CARDS | check PROGRAM [FILE]]"), std::string::npos)
        << help.out;
}

}  // namespace
