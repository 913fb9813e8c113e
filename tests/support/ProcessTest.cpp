// The test runner's deadlines: a child that does not end is killed, and the
// test fails saying what it waited for, instead of hanging.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "Deadline.hpp"
#include "ProgramRuns.hpp"

namespace {

// The program gets no line to answer, only its prompt to write: the test
// asks for nothing to be done in a given time, only that a wait ends.
TEST(ProcessDeadline, ProgramStillReadingItsOpenInputIsKilledAndTheTestFails) {
    RunOptions options;
    options.keepInputOpen = true;
    options.timeoutSeconds = 2;
    ProcessResult run;
    EXPECT_NONFATAL_FAILURE(run = runProcess(programPath("main"), options),
                            "gave up waiting for the output of " + programPath("main") + " to end (" +
                                std::to_string(scaledSeconds(2)) + " s)");
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.signal, SIGKILL);
    // What it wrote before it waited is kept.
    EXPECT_EQ(run.out, "Write cards. E.g. S6,DA: ");
}

TEST(ProcessDeadline, BackgroundProgramThatDoesNotEndIsKilledAndTheTestFails) {
    const std::string endless = "/usr/bin/yes";
    if (!std::filesystem::exists(endless)) GTEST_SKIP() << "no " << endless << " to run here";
    TempDirectory directory;
    BackgroundProgram program(endless, directory.path());
    ProcessResult run;
    EXPECT_NONFATAL_FAILURE(run = program.wait(1),
                            "gave up waiting for " + endless + " to end (" + std::to_string(scaledSeconds(1)) + " s)");
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.signal, SIGKILL);
}

}  // namespace
