/*
 * Checks that results reach both the console and a file, and that a file that cannot be written
 * fails the program without silencing the console. Each test swaps the buffers of the standard
 * streams for its own, writes through a ResultFile, closes it and then compares both sides with
 * the exact text.
 */
#include "ResultFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Process.hpp"

namespace {

// Captures what is written to std::cout and std::cerr while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() : out_(std::cout.rdbuf(outText_.rdbuf())), err_(std::cerr.rdbuf(errText_.rdbuf())) {}
    ~ConsoleCapture() {
        // The old buffers must be put back before the string streams are destroyed, or std::cout
        // and std::cerr would go on writing into freed memory.
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    std::string out() const { return outText_.str(); }
    std::string err() const { return errText_.str(); }

private:
    // Declared before the saved pointers because members are initialised in this order, and the
    // constructor already uses both streams to set those pointers.
    std::ostringstream outText_, errText_;
    std::streambuf* out_;
    std::streambuf* err_;
};

TEST(ResultFile, WritesLinesToConsoleAndFileAndFileLinesToTheFileOnly) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the ResultFile opens the path.
    std::ofstream(path) << "an older, longer result that must go\n";

    ConsoleCapture console;
    ResultFile results("prog", path);
    // Numbers print with six significant digits at most, so 13.070000000000002 becomes 13.07 and
    // 2652.0 becomes 2652.
    results.line("C7,DK ", 13.070000000000002, " ", 52.3, "%");
    results.fileLine("C7,DK ", 13.07, " ", 52.3, " %");
    results.line("Correct: ", 2652.0, " Incorrect: : ", 0.001);
    EXPECT_EQ(results.close(), 0);

    EXPECT_EQ(console.out(), "C7,DK 13.07 52.3%\nCorrect: 2652 Incorrect: : 0.001\n");
    EXPECT_EQ(console.err(), "");
    EXPECT_EQ(readFile(path), "C7,DK 13.07 52.3%\nC7,DK 13.07 52.3 %\nCorrect: 2652 Incorrect: : 0.001\n");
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
        if (std::string(place) == "directory") std::filesystem::create_directory(path);
        // /dev/full can be opened but refuses each write with ENOSPC, so this case fails later
        // than the other two, which already fail on opening.
        if (std::string(place) == "full device") std::filesystem::create_symlink("/dev/full", path);
        if (std::string(place) == "missing directory") path = directory.file("missing/results.txt");

        ConsoleCapture console;
        ResultFile results("prog", path);
        results.line("first");
        results.fileLine("file only");
        results.line("second");
        // The failure shows in the status of close, while both console lines still appear and the
        // message comes once for three lines written.
        EXPECT_EQ(results.close(), 1);

        EXPECT_EQ(console.out(), "first\nsecond\n");
        EXPECT_EQ(console.err(), "prog: cannot write " + path + ": " + reason + "\n");
    }
}

}  // namespace
