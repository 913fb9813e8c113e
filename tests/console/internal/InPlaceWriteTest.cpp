#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

#include "ForkedChild.hpp"
#include "InPlaceWrite.hpp"
#include "Process.hpp"

using namespace console::internal;

namespace {

int signalToSend = 0;

void sendSignalToSelf() { ::kill(::getpid(), signalToSend); }

std::string newContent() {
    std::string content;
    for (int i = 0; i < 5000; ++i) content += "line " + std::to_string(i) + " of the new result\n";
    return content;
}

// A signal that comes while the file is overwritten waits until the last
// byte is written and the file cut to its new length: the program still
// ends by it, and the file holds the whole new result, never a mix.
TEST(InPlaceWrite, SignalInTheWindowIsDeliveredAfterTheLastByte) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGRTMIN, SIGRTMAX}) {
        SCOPED_TRACE(strsignal(signal));
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << std::string(200000, 'o') << "\n";
        signalToSend = signal;
        const int status = runInChild([&] {
            (void)std::signal(signal, SIG_DFL);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            return fd >= 0 && writeInPlace(fd, newContent(), sendSignalToSelf) ? 0 : 1;
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
        EXPECT_EQ(readFile(path), newContent());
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

}  // namespace
