#include <gtest/gtest.h>

#include "Process.hpp"

TEST(Main, EndsWhenInputEnds) {
    const auto result = runProgram(HOLDEM_PROGRAM_DIR "/main", "");
    EXPECT_EQ(result.out, "Write cards. E.g. S6,DA: ");
    EXPECT_EQ(result.exitCode, 0);
}
