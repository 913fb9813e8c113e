// The test runner's deadlines: a child that does not end is killed, and the
// test fails saying what it waited for, instead of hanging. Nothing a test
// starts or mounts outlives it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "Deadline.hpp"
#include "ForkedChild.hpp"
#include "ProgramRuns.hpp"
#include "TestMount.hpp"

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

// A child whose owner goes before it ends, running or stopped, is killed
// and reaped: no longer a child of the test process.
TEST(OwnedChild, GoingKillsAndReapsTheChild) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "running");
        pid_t pid = -1;
        {
            OwnedChild child = startChild([] {
                for (;;) ::pause();
                return 0;
            });
            ASSERT_TRUE(child.running());
            pid = child.pid();
            if (stopped) {
                ASSERT_EQ(::kill(pid, SIGSTOP), 0);
                std::optional<int> change;
                for (const auto deadline = deadlineIn(10); !(change = child.changed(WUNTRACED));) {
                    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the child did not stop";
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                ASSERT_TRUE(WIFSTOPPED(*change));
            }
        }
        EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
}

// Whether the mount table says something is mounted at the path.
bool mountedIn(const std::string& mountInfo, const std::string& path) {
    std::ifstream table(mountInfo);
    for (std::string line; std::getline(table, line);) {
        if (line.find(" " + path + " ") != std::string::npos) return true;
    }
    return false;
}

// A test's mount is seen by the test and the children it starts, never by
// the namespace the test was started in, which the kernel would have to
// keep it in after a test killed before its destructor ran.
TEST(TestMount, SeenByTheTestAndItsChildrenNeverByTheMachine) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can mount";
    const std::string machine = "/proc/" + std::to_string(::getppid()) + "/mountinfo";
    TempDirectory directory;
    const std::string disk = directory.file("disk");
    std::filesystem::create_directory(disk);
    const TestMount mount("tmpfs", disk, "tmpfs", 0, "size=16k");
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mount.error());
    std::ofstream(disk + "/on-the-mount") << "here\n";
    EXPECT_TRUE(mountedIn("/proc/self/mountinfo", disk));
    const int status = runInChild([&] { return readFile(disk + "/on-the-mount") == "here\n" ? 0 : 1; });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    ASSERT_TRUE(std::filesystem::exists(machine));
    EXPECT_FALSE(mountedIn(machine, disk));
}

}  // namespace
