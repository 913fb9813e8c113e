// The test runner's deadlines: a child that does not end is killed, and the
// test fails saying what it waited for, instead of hanging.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "ProgramRuns.hpp"

namespace {

TEST(ProcessDeadline, ProgramStillReadingItsOpenInputIsKilledAndTheTestFails) {
    RunOptions options;
    options.input = "S6,DA\n";
    options.keepInputOpen = true;
    options.timeoutSeconds = 1;
    ProcessResult run;
    EXPECT_NONFATAL_FAILURE(run = runProcess(programPath("main"), options),
                            "gave up waiting for the output of " + programPath("main") + " to end (1 s)");
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.signal, SIGKILL);
    // It had answered the line it was given before it waited.
    EXPECT_NE(run.out.find("with two players in the flop."), std::string::npos) << run.out;
}

TEST(ProcessDeadline, BackgroundProgramThatDoesNotEndIsKilledAndTheTestFails) {
    const std::string endless = "/usr/bin/yes";
    if (!std::filesystem::exists(endless)) GTEST_SKIP() << "no " << endless << " to run here";
    TempDirectory directory;
    BackgroundProgram program(endless, directory.path());
    ProcessResult run;
    EXPECT_NONFATAL_FAILURE(run = program.wait(1), "gave up waiting for " + endless + " to end (1 s)");
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.signal, SIGKILL);
}

}  // namespace
