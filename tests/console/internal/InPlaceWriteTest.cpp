#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Deadline.hpp"
#include "ForkedChild.hpp"
#include "InPlaceWrite.hpp"
#include "Process.hpp"
#include "SyscallWatch.hpp"
#include "TestMount.hpp"

using namespace console::internal;

namespace {

int signalToSend = 0;
InPlaceMoment momentToSignal = InPlaceMoment::FirstByte;

void sendSignalAtTheMoment(InPlaceMoment moment) {
    if (moment == momentToSignal) ::kill(::getpid(), signalToSend);
}

// Whether the folder's file system reserves space without growing a file.
bool reservesWithoutGrowing(const std::string& folder) {
    const std::string probe = folder + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const bool reserves = fd >= 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 4096) == 0;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    return reserves;
}

std::string newContent() {
    std::string content;
    for (int i = 0; i < 5000; ++i) content += "line " + std::to_string(i) + " of the new result\n";
    return content;
}

// A signal that comes while the file is overwritten waits until the last
// byte is written and the file cut to its new length: the program still
// ends by it, and the file holds the whole new result, never a mix. Where
// the file system reserves space by growing the file (ramfs has no
// fallocate), a signal during the growth leaves no zeros either.
TEST(InPlaceWrite, SignalInTheWindowIsDeliveredAfterTheLastByte) {
    struct Case {
        const char* what;
        InPlaceMoment moment;
        bool growing;
    };
    for (const auto& [what, moment, growing] : {Case{"before the first byte", InPlaceMoment::FirstByte, false},
                                                Case{"before the truncate", InPlaceMoment::BeforeTruncate, false},
                                                Case{"while the file grows", InPlaceMoment::Growing, true}}) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        std::string folder = directory.path();
        std::optional<TestMount> ramfs;
        if (growing) {
            // The last case: the ones before it have run.
            if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file system without fallocate";
            folder = directory.file("ramfs");
            std::filesystem::create_directory(folder);
            ramfs.emplace("ramfs", folder, "ramfs", 0, nullptr);
            ASSERT_TRUE(ramfs->mounted()) << std::strerror(ramfs->error());
            ASSERT_FALSE(reservesWithoutGrowing(folder));
        }
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGRTMIN, SIGRTMAX}) {
            SCOPED_TRACE(strsignal(signal));
            const std::string path = folder + "/results.txt";
            std::ofstream(path) << std::string(2000, 'o') << "\n";
            signalToSend = signal;
            momentToSignal = moment;
            const int status = runInChild([&] {
                (void)std::signal(signal, SIG_DFL);
                const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
                return fd >= 0 && writeInPlace(fd, newContent(), sendSignalAtTheMoment) ? 0 : 1;
            });
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
            EXPECT_EQ(readFile(path), newContent());
        }
    }
}

// Shorter and longer than the previous content, and empty: the file ends
// up exactly the new content.
TEST(InPlaceWrite, FileHoldsExactlyTheNewContent) {
    for (const std::string& content : {std::string("short\n"), newContent(), std::string()}) {
        SCOPED_TRACE(content.size());
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << "an older result of some length\n";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(writeInPlace(fd, content));
        ::close(fd);
        EXPECT_EQ(readFile(path), content);
    }
}

// Where space can only be reserved by growing the file, the content stays
// and only zeros follow it; a file that cannot grow that far is left at its
// length.
TEST(InPlaceWrite, ReservingByGrowingKeepsTheContentOrTheLength) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(reserveByGrowing(fd, 10000, 9));
    EXPECT_EQ(readFile(path), "previous\n" + std::string(10000 - 9, '\0'));
    ASSERT_EQ(::ftruncate(fd, 9), 0);

    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    auto* const xfsz = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 5000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool grown = reserveByGrowing(fd, 10000, 9);
    const int error = errno;
    ::setrlimit(RLIMIT_FSIZE, &previous);
    (void)std::signal(SIGXFSZ, xfsz);
    ::close(fd);
    EXPECT_FALSE(grown);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readFile(path), "previous\n");
}

// The kernel holds a write to the file size limit but not a reservation:
// a content past the limit fails with EFBIG before any byte changes, under
// every name of the file; one that ends at the limit is written, as a
// plain write would write it.
TEST(InPlaceWrite, ContentPastTheFileSizeLimitFailsAndLeavesTheFile) {
    struct Case {
        rlim_t limit;
        bool written;
    };
    const std::string previous = "OLD result line 1\nOLD result line 2\n";
    const std::string content = newContent();
    for (const auto& [limit, written] :
         {Case{100, false}, Case{content.size() - 1, false}, Case{content.size(), true}}) {
        SCOPED_TRACE(limit);
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << previous;
        std::filesystem::create_hard_link(path, directory.file("other.txt"));
        const rlim_t bytes = limit;
        const int status = runInChild([&] {
            (void)std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{bytes, bytes};
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || ::setrlimit(RLIMIT_FSIZE, &small) != 0) return 99;
            if (writeInPlace(fd, content)) return 0;
            return errno == EFBIG ? 1 : 2;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), written ? 0 : 1);
        for (const char* name : {"results.txt", "other.txt"}) {
            EXPECT_EQ(readFile(directory.file(name)), written ? content : previous) << name;
        }
    }
}

// Until the new content is written, a reader sees the previous one: the
// space is reserved without growing the file.
TEST(InPlaceWrite, ReservationLeavesTheFileAReaderSees) {
    TempDirectory directory;
    if (!reservesWithoutGrowing(directory.path())) GTEST_SKIP() << "the test folder's file system has no fallocate";
    static std::string path;
    path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    static std::string seen;
    seen = "not looked at";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(writeInPlace(fd, newContent(), [](InPlaceMoment moment) {
        if (moment == InPlaceMoment::FirstByte) seen = readFile(path);
    }));
    ::close(fd);
    EXPECT_EQ(seen, "previous\n");
    EXPECT_EQ(readFile(path), newContent());
}

// The ending signals are held only while the file is written: a caller's
// own blocked signals stay blocked after it, the others unblocked.
TEST(InPlaceWrite, CallersSignalMaskIsRestored) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    const int status = runInChild([&] {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : {SIGUSR1, SIGTERM, SIGRTMIN}) sigaddset(&blocked, signal);
        if (::sigprocmask(SIG_SETMASK, &blocked, nullptr) != 0) return 99;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || !writeInPlace(fd, "new\n")) return 98;
        sigset_t after;
        ::sigprocmask(SIG_SETMASK, nullptr, &after);
        for (int signal = 1; signal < NSIG; ++signal) {
            if (sigismember(&after, signal) != sigismember(&blocked, signal)) return 1;
        }
        return 0;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(readFile(path), "new\n");
}

// Waits a child's pipe end for a byte, at most `seconds`.
bool byteArrives(int fd, int seconds) {
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, scaledSeconds(seconds) * 1000) == 1 && ::read(fd, &byte, 1) == 1;
}

bool hasEnded(pid_t child) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

int readyPipe[2];
int goPipe[2];

void pauseBeforeTheTruncate(InPlaceMoment moment) {
    if (moment != InPlaceMoment::BeforeTruncate) return;
    const char byte = 'r';
    (void)!::write(readyPipe[1], &byte, 1);
    (void)byteArrives(goPipe[0], 10);
}

OwnedChild writeInAChild(const std::string& path, const std::string& content, InPlaceSeam seam,
                         const LockWait& wait = {}) {
    return startChild([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        return fd >= 0 && writeInPlace(fd, content, seam, wait) ? 0 : 1;
    });
}

// Two writers of one file at once: the first stops with its long content
// written, just before it cuts the file to its length; a second with a
// short content starts meanwhile. The second waits for the first to finish,
// then leaves its whole content: never the short one cut at the long one's
// length, nor followed by zeros.
TEST(InPlaceWrite, SecondWriterWaitsForTheFirstAndTheLastLeavesItsWholeContent) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "an older result\n";
    const std::string shortContent = "TwoPair 23.6655 %\n";
    ASSERT_EQ(::pipe(readyPipe), 0);
    ASSERT_EQ(::pipe(goPipe), 0);
    OwnedChild first = writeInAChild(path, newContent(), pauseBeforeTheTruncate);
    ASSERT_TRUE(first.running());
    const bool paused = byteArrives(readyPipe[0], 10);
    EXPECT_TRUE(paused) << "the first writer did not reach its truncate";
    // The second tells, through the pipe, that it meets the first's lock.
    LockWait wait;
    wait.notice = std::chrono::milliseconds(0);
    wait.waiting = [](const std::string&) {
        const char byte = 'w';
        (void)!::write(readyPipe[1], &byte, 1);
    };
    OwnedChild second = writeInAChild(path, shortContent, nullptr, wait);
    ASSERT_TRUE(second.running());
    const bool waited = paused && byteArrives(readyPipe[0], 10) && !hasEnded(second.pid());
    char go = 'g';
    EXPECT_EQ(::write(goPipe[1], &go, 1), 1);
    const int firstStatus = first.wait();
    const int secondStatus = second.wait();
    for (const int fd : {readyPipe[0], readyPipe[1], goPipe[0], goPipe[1]}) ::close(fd);

    EXPECT_TRUE(waited) << "the second writer did not wait for the first";
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << "wait status " << firstStatus;
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << "wait status " << secondStatus;
    EXPECT_EQ(readFile(path), shortContent);
}

}  // namespace

// The wait for a lock another holds: bounded, said after its notice, ended
// by a signal; and no wait where the file system keeps no locks.
namespace {

// Another open file description of the file with a lock on all of it:
// `command` F_OFD_SETLK for an open file description lock (a sibling
// run's), F_SETLK for a lock of this process.
int lockedCopy(const std::string& path, int command, short type) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, command, &lock) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A lock let go once the writer has said it waits is waited for, and the
// file written; one kept past the limit gives the write up (EWOULDBLOCK)
// with the file as it was. What holds it is said once, either way.
TEST(InPlaceWrite, LockAnotherHoldsIsWaitedForWithinTheLimitAndSaid) {
    struct Case {
        const char* what;
        int command;
        short type;
        bool letGo;          // at the notice
        const char* holder;  // * stands for the child's number
    };
    const Case cases[] = {
        {"a sibling's write lock, let go", F_OFD_SETLK, F_WRLCK, true, "another process holds a write lock"},
        {"a read lock of a process, kept", F_SETLK, F_RDLCK, false, "process * holds a read lock"},
        {"a write lock, kept", F_OFD_SETLK, F_WRLCK, false, "another process holds a write lock"},
    };
    for (const Case& lockCase : cases) {
        SCOPED_TRACE(lockCase.what);
        // Plain names, for the child's lambdas to take.
        const int command = lockCase.command;
        const short type = lockCase.type;
        const bool letGo = lockCase.letGo;
        const std::string holder = lockCase.holder;
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << "previous\n";
        // In a child, so that a wait past its bound ends at the deadline.
        const std::string toldFile = directory.file("told.txt");
        const int status = runInChild([&] {
            int held = lockedCopy(path, command, type);
            if (held < 0) return 99;
            std::string told;
            int gaveUp = 0;
            LockWait wait;
            wait.notice = std::chrono::milliseconds(50);
            wait.limit = std::chrono::milliseconds(letGo ? 5000 : 300);
            wait.waiting = [&](const std::string& lock) {
                told += lock + "\n";
                if (letGo) {
                    ::close(held);
                    held = -1;
                }
            };
            wait.gaveUp = [&] { ++gaveUp; };
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            const auto start = std::chrono::steady_clock::now();
            const bool written = fd >= 0 && writeInPlace(fd, "new\n", nullptr, wait);
            const int error = errno;
            const auto waited = std::chrono::steady_clock::now() - start;
            std::ofstream(toldFile) << ::getpid() << "\n" << told;
            if (written) return gaveUp == 0 ? 0 : 2;
            return gaveUp == 1 && error == EWOULDBLOCK && waited >= std::chrono::milliseconds(300) ? 1 : 3;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), letGo ? 0 : 1);
        const auto lines = splitLines(readFile(toldFile));
        ASSERT_FALSE(lines.empty());
        std::string expected = holder;
        if (const auto star = expected.find('*'); star != std::string::npos) expected.replace(star, 1, lines[0]);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), std::vector<std::string>{expected});
        EXPECT_EQ(readFile(path), letGo ? "new\n" : "previous\n");
    }
}

// Ctrl-C or kill while the writer waits for the lock ends it by that
// signal, the file as it was.
TEST(InPlaceWrite, SignalWhileWaitingForTheLockEndsTheWrite) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << "previous\n";
        const int held = lockedCopy(path, F_OFD_SETLK, F_WRLCK);
        ASSERT_GE(held, 0) << std::strerror(errno);
        const int status = runInChild([&] {
            (void)std::signal(signal, SIG_DFL);
            LockWait wait;
            wait.notice = std::chrono::milliseconds(0);
            wait.waiting = [&](const std::string&) { ::kill(::getpid(), signal); };
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            return fd >= 0 && writeInPlace(fd, "new\n", nullptr, wait) ? 0 : 1;
        });
        ::close(held);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
        EXPECT_EQ(readFile(path), "previous\n");
    }
}

// Where the file system keeps no locks (every lock request fails with
// ENOLCK, as on a network file system without its lock service), the file
// is written without one.
TEST(InPlaceWrite, FileSystemWithoutLocksIsWrittenUnlocked) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "an older result\n";
    const auto run = watchSystemCalls(
        {SYS_fcntl}, directory.file("calls.log"),
        [&] {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            return fd >= 0 && writeInPlace(fd, newContent()) ? 0 : 1;
        },
        [](pid_t, const seccomp_data& call) {
            const bool locking = call.args[1] == F_OFD_SETLK || call.args[1] == F_OFD_SETLKW;
            return WatchedAnswer{locking ? "lock" : "fcntl", locking ? ENOLCK : 0};
        });
    if (!run) GTEST_SKIP() << "the system cannot show a process its child's system calls";
    EXPECT_EQ(run->status, 0);
    EXPECT_NE(std::find(run->lines.begin(), run->lines.end(), "lock"), run->lines.end());
    EXPECT_EQ(readFile(path), newContent());
}

}  // namespace
