/*
 * Checks who owns a descriptor after a move, an assignment, a release and a close. The tests take
 * real pipe ends and ask the system whether a number is still open, rather than relying on the
 * wrapper's own answer.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "console/FileDescriptor.hpp"

using console::FileDescriptor;

namespace {

// F_GETFD changes nothing on the descriptor and fails when the number is not open; that failure
// also overwrites errno.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// A pipe's two ends, each owned.
std::pair<FileDescriptor, FileDescriptor> pipeEnds() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe2 failed";
    return {FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

TEST(FileDescriptor, ClosesWhatItHoldsOnceAndKeepsErrno) {
    int readEnd = -1;
    {
        auto [reader, writer] = pipeEnds();
        readEnd = reader.get();
        ASSERT_TRUE(isOpen(readEnd));
        FileDescriptor moved(std::move(reader));
        EXPECT_FALSE(reader);  // NOLINT(bugprone-use-after-move): what a move leaves is the point
        EXPECT_EQ(moved.get(), readEnd);
        // A known value set just before reset(), which must leave it alone so that cleaning up
        // cannot hide an earlier error.
        errno = ENOSPC;
        writer.reset();
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_FALSE(writer);
    }
    // The scope's end destroyed the moved-to owner, which must have closed the number.
    EXPECT_FALSE(isOpen(readEnd));
}

TEST(FileDescriptor, AssignmentClosesTheOldOneAndReleaseGivesUp) {
    auto [firstReader, firstWriter] = pipeEnds();
    auto [secondReader, secondWriter] = pipeEnds();
    const int first = firstReader.get();
    const int second = secondReader.get();
    firstReader = std::move(secondReader);
    EXPECT_FALSE(isOpen(first));
    EXPECT_EQ(firstReader.get(), second);

    const int released = firstReader.release();
    EXPECT_FALSE(firstReader);
    // Nothing is held after release(), so this must not close the released number; the test closes
    // it itself at the end.
    firstReader.reset();
    EXPECT_TRUE(isOpen(released));
    EXPECT_EQ(firstWriter.close(), 0);
    EXPECT_FALSE(firstWriter);
    EXPECT_EQ(firstWriter.close(), 0);  // none held
    EXPECT_EQ(::close(released), 0);
}

}  // namespace
