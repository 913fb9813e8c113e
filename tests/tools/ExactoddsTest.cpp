// exactodds run as a user runs it: its tables, the check of a run on
// standard input and from a file, and its usage errors.
#include <gtest/gtest.h>

#include "ExactoddsRun.hpp"
#include "RunTexts.hpp"

namespace {

TEST(Exactodds, ChecksARunOnStandardInputWithItsStatus) {
    const ProcessResult honest = exactodds({"check", "twinodds", "-"}, twinoddsText());
    EXPECT_EQ(honest.exitCode, 0) << honest.err;
    EXPECT_NE(honest.out.find("accepted: all 4 values"), std::string::npos) << honest.out;

    const ProcessResult tampered = exactodds({"check", "twinodds"}, twinoddsText({0, 0, 0, 9}));
    EXPECT_EQ(tampered.exitCode, 1) << tampered.err;
    EXPECT_NE(tampered.out.find("rejected: 1 of 4 values outside the bound, the first at line 5"), std::string::npos);
    EXPECT_EQ(tampered.err, "");

    const ProcessResult malformed = exactodds({"check", "twinodds", "-"}, withLine(twinoddsText(), 2, "x"));
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_EQ(malformed.out, "");
    EXPECT_EQ(malformed.err,
              "exactodds: standard input: line 2: expected \"NUMBER% chance of getting a random pair.\" (not "
              "twinodds's form)\n");
}

TEST(Exactodds, ReadsTheResultFileOfTheCurrentFolder) {
    TempDirectory directory;
    const ProcessResult missing = exactodds({"check", "duotally"}, "", directory.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "exactodds: cannot read duotally.txt: No such file or directory\n");

    const ProcessResult folder = exactodds({"check", "wintally", directory.path()});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.err, "exactodds: cannot read " + directory.path() + ": Is a directory\n");
}

TEST(Exactodds, PrintsTwinoddsTable) {
    const ProcessResult result = exactodds({"twinodds"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("twinodds: ", 0), 0u);
    for (const auto& line : exact::exactValues("twinodds")[0].lines) {
        EXPECT_NE(result.out.find(line.label), std::string::npos) << line.label;
        EXPECT_NE(result.out.find(printed(line.mean)), std::string::npos) << line.label;
    }
}

TEST(Exactodds, WrongArgumentsAreUsageErrors) {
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
