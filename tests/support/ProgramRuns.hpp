#pragma once

// What the end-to-end tests of the built programs share: where the programs
// are, what a clean run looks like, and input that no dialogue should choke
// on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Process.hpp"

inline std::string programPath(const std::string& name) { return std::string(HOLDEM_PROGRAM_DIR) + "/" + name; }

// The user that programCopyFor runs programs as: the user nobody (65534)
// where the tests run as root, the test's own user otherwise.
inline Identity unprivilegedUser() {
    return ::geteuid() == 0 ? Identity{65534, 65534} : Identity{::geteuid(), ::getegid()};
}

// A copy of the built program in `directory`, which is opened to all, that
// the user may run whatever the build folder's modes; empty (for the test
// to skip) where the user still cannot reach it.
inline std::optional<std::string> programCopyFor(const Identity& user, const std::string& program,
                                                 const TempDirectory& directory) {
    namespace fs = std::filesystem;
    const auto readAndSearch = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    const std::string copy = directory.file(program);
    std::error_code error;
    fs::permissions(directory.path(), readAndSearch, error);
    if (!error) fs::copy_file(programPath(program), copy, fs::copy_options::overwrite_existing, error);
    if (!error) fs::permissions(copy, readAndSearch, error);
    if (error || !canExecuteAs(user, copy)) return std::nullopt;
    return copy;
}

// Ended by itself with status 0 and nothing on standard error.
inline void expectCleanExit(const ProcessResult& result) {
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

// The standard output of a run of the program on the input, which must end
// cleanly.
inline std::string cleanRunOutput(const std::string& program, const std::string& input) {
    const auto result = runProcess(programPath(program), input);
    expectCleanExit(result);
    return result.out;
}

// The input lines a program reads; a last line without a line end counts.
inline std::size_t lineCount(const std::string& input) { return splitLines(input).size(); }

inline std::string randomBytes(std::size_t count) {
    std::random_device device;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(device() % 256);
    return bytes;
}

// Input that no dialogue should choke on, each kind in a few bytes or a
// megabyte.
inline std::vector<std::string> badInputs() {
    return {
        randomBytes(400),
        std::string("\0\0\n\0y\n\n7\0\n\n", 11),
        std::string(1 << 20, 'y') + "\n\n",
        std::string(1 << 20, '1') + "\n\n",
        "y\r\nn\r\n\r\n35\r\n\r\n",
        "35\n\nnope",
    };
}
