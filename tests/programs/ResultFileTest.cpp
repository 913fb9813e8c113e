#include "ResultFile.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ConsoleCapture.hpp"
#include "ProgramRuns.hpp"
#include "StatisticsLines.hpp"

namespace {

namespace fs = std::filesystem;

mode_t permissions(const std::string& path) {
    struct stat found {};
    ::stat(path.c_str(), &found);
    return found.st_mode & 0777;
}

TEST(ResultFile, WritesLinesToConsoleAndFileAndFileLinesToTheFileOnly) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "an older, longer result that must go\n";

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("C7,DK ", 13.070000000000002, " ", 52.3, "%");
    results.fileLine("C7,DK ", 13.07, " ", 52.3, " %");
    results.line("Correct: ", 2652.0, " Incorrect: : ", 0.001);
    EXPECT_EQ(results.close(), 0);

    EXPECT_EQ(console.out(), "C7,DK 13.07 52.3%\nCorrect: 2652 Incorrect: : 0.001\n");
    EXPECT_EQ(console.err(), "");
    EXPECT_EQ(readFile(path), "C7,DK 13.07 52.3%\nC7,DK 13.07 52.3 %\nCorrect: 2652 Incorrect: : 0.001\n");
}

TEST(ResultFile, ReplacesThePreviousFileOnlyWhenClosedAndKeepsItsPermissions) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("first");
    EXPECT_EQ(readFile(path), "previous\n") << "a reader sees the previous result while the run goes on";
    EXPECT_EQ(directoryNames(directory.path()).size(), 2U) << "the new result goes to a file of its own";
    results.line("second");
    EXPECT_EQ(results.close(), 0);

    EXPECT_EQ(readFile(path), "first\nsecond\n");
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"results.txt"});
    EXPECT_EQ(permissions(path), 0640U);
}

TEST(ResultFile, NewFileGetsThePermissionsOfAPlainNewFile) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    const mode_t previous = ::umask(027);
    {
        ConsoleCapture console;
        ResultFile results("prog", path);
        results.line("only");
        EXPECT_EQ(results.close(), 0);
    }
    ::umask(previous);
    EXPECT_EQ(permissions(path), 0640U);
}

TEST(ResultFile, SymlinkToAFileStaysALinkAndItsTargetIsReplaced) {
    TempDirectory directory;
    fs::create_directory(directory.file("elsewhere"));
    const std::string target = directory.file("elsewhere/kept.txt");
    std::ofstream(target) << "previous\n";
    const std::string link = directory.file("results.txt");
    fs::create_symlink("elsewhere/kept.txt", link);

    ConsoleCapture console;
    ResultFile results("prog", link);
    results.line("new");
    EXPECT_EQ(results.close(), 0);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(target), "new\n");
    EXPECT_EQ(directoryNames(directory.file("elsewhere")), std::vector<std::string>{"kept.txt"});
}

TEST(ResultFile, DeviceIsWrittenDirectlyAndStays) {
    TempDirectory directory;
    const std::string link = directory.file("results.txt");
    fs::create_symlink("/dev/null", link);

    ConsoleCapture console;
    ResultFile results("prog", link);
    results.line("gone");
    EXPECT_EQ(results.close(), 0);
    EXPECT_EQ(console.err(), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(ResultFile, UnwritableFileIsReportedOnceAndFailsTheProgram) {
    struct Case {
        const char* place;
        const char* reason;
    };
    for (const auto& [place, reason] : {Case{"directory", "Is a directory"}, Case{"full device", "No space left on device"},
                                         Case{"missing directory", "No such file or directory"}}) {
        SCOPED_TRACE(place);
        TempDirectory directory;
        std::string path = directory.file("results.txt");
        if (std::string(place) == "directory") fs::create_directory(path);
        if (std::string(place) == "full device") fs::create_symlink("/dev/full", path);
        if (std::string(place) == "missing directory") path = directory.file("missing/results.txt");

        ConsoleCapture console;
        ResultFile results("prog", path);
        results.line("first");
        results.fileLine("file only");
        results.line("second");
        EXPECT_EQ(results.close(), 1);

        EXPECT_EQ(console.out(), "first\nsecond\n");
        EXPECT_EQ(console.err(), "prog: cannot write " + path + ": " + reason + "\n");
    }
}

// A write that fails half-way (here: past a file size limit) leaves the
// previous result and no temporary file.
TEST(ResultFile, FailedWriteKeepsThePreviousFile) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";

    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    auto* const xfsz = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &small);
    int status = 0;
    std::string err;
    {
        ConsoleCapture console;
        ResultFile results("prog", path);
        results.line("fits");
        results.line("this line passes the limit");
        status = results.close();
        err = console.err();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    (void)std::signal(SIGXFSZ, xfsz);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "prog: cannot write " + path + ": File too large\n");
    EXPECT_EQ(readFile(path), "previous\n");
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"results.txt"});
}

}  // namespace

// The same guarantees in whole runs of the programs.
namespace {

// Waits until the run has created its temporary file beside `resultFile`.
bool waitForTemporaryFile(const TempDirectory& directory, const std::string& resultFile) {
    for (int tries = 0; tries < 2000; ++tries) {
        for (const auto& name : directoryNames(directory.path())) {
            if (name.rfind(resultFile + ".", 0) == 0) return true;
        }
        ::usleep(5000);
    }
    return false;
}

TEST(ResultFileInARun, InterruptedRunLeavesThePreviousFileAndNoTemporaryFile) {
    const std::string previous = "C2,D2 1%\nCombinations: 1 Average score: 1%\n";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDirectory directory;
        std::ofstream(directory.file("duotally.txt")) << previous;
        BackgroundProgram run(programPath("duotally"), directory.path());
        ASSERT_TRUE(waitForTemporaryFile(directory, "duotally.txt"));
        run.signal(signal);
        EXPECT_EQ(run.wait().signal, signal);
        EXPECT_EQ(readFile(directory.file("duotally.txt")), previous);
        EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"duotally.txt"});
    }
}

TEST(ResultFileInARun, ReaderGoingAwayEndsTheRunAndLeavesThePreviousFile) {
    TempDirectory directory;
    std::ofstream(directory.file("duotally.txt")) << "previous\n";
    RunOptions options;
    options.directory = directory.path();
    options.out = Stdout::ClosedReader;
    const auto run = runProgram(programPath("duotally"), options);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(readFile(directory.file("duotally.txt")), "previous\n");
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"duotally.txt"});
}

TEST(ResultFileInARun, TwoRunsAtOnceEachLeaveACompleteFile) {
    TempDirectory directory;
    BackgroundProgram first(programPath("handcensus"), directory.path());
    BackgroundProgram second(programPath("handcensus"), directory.path());
    EXPECT_EQ(first.wait().exitCode, 0);
    EXPECT_EQ(second.wait().exitCode, 0);

    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"handcensus.txt"});
    // One line per name, in name order, from one run alone.
    const auto lines = splitLines(readFile(directory.file("handcensus.txt")));
    ASSERT_GE(lines.size(), 8U);
    EXPECT_NEAR(sumOfShares(checkShareLines(lines, "%", 200000)), 100, 0.01);
}

// No one can create files in /sys, not even root; elsewhere a folder
// without write permission does.
TEST(ResultFileInARun, UnwritableFolderIsReportedAtTheStartAndTheRunGoesOn) {
    TempDirectory directory;
    std::string folder = "/sys";
    if (::geteuid() != 0) {
        folder = directory.path();
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const auto run = runProgram(programPath("handcensus"), "", folder);
    fs::permissions(directory.path(), fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "handcensus: cannot write handcensus.txt: Permission denied\n");
    const auto lines = splitLines(run.out);
    ASSERT_GE(lines.size(), 11U) << "the three header lines and every result line";
    EXPECT_EQ(lines.back().back(), '%');
}

}  // namespace
