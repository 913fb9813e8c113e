/*
 * Checks readAll on real descriptors: a filled pipe, which has a definite end, and a folder, whose
 * read fails. An empty string from the callback lets reading go on, and any other text ends it and
 * becomes the result.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "console/FileDescriptor.hpp"
#include "console/ReadAll.hpp"

using console::FileDescriptor;
using console::readAll;

namespace {

// A pipe holding the text, its writing end closed.
FileDescriptor pipeWith(const std::string& text) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe2 failed";
    // Closes on return; while a writing end stayed open, the reader would wait instead of seeing
    // the end.
    const FileDescriptor writer(ends[1]);
    // Nothing reads yet, so text beyond the pipe's capacity would block here.
    if (::write(writer.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE();
    return FileDescriptor(ends[0]);
}

TEST(ReadAll, HandsOverEveryByteToTheEnd) {
    // 60000 bytes stay below Linux's usual pipe capacity of 65536.
    const std::string text = std::string(40000, 'a') + std::string(20000, 'b');
    const FileDescriptor fd = pipeWith(text);
    std::string taken;
    int pieces = 0;
    EXPECT_EQ(readAll(fd.get(),
                      [&](std::string_view bytes) {
                          taken.append(bytes);
                          ++pieces;
                          return std::string();
                      }),
              "");
    EXPECT_EQ(taken, text);
    EXPECT_GE(pieces, 1);
}

TEST(ReadAll, StopsWithWhatTheTakerSaysOrTheSystemsReason) {
    const FileDescriptor fd = pipeWith("one\ntwo\n");
    int calls = 0;
    EXPECT_EQ(readAll(fd.get(),
                      [&](std::string_view) {
                          ++calls;
                          return std::string("line 1: wrong");
                      }),
              "line 1: wrong");
    EXPECT_EQ(calls, 1);

    // A folder cannot be read as a file.
    const FileDescriptor folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder);
    // "taken" would come back only if the callback ran despite the failed read.
    EXPECT_EQ(readAll(folder.get(), [](std::string_view) { return std::string("taken"); }), std::strerror(EISDIR));
    EXPECT_EQ(errno, EISDIR);
}

}  // namespace
