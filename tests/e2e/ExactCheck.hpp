#pragma once

// A whole run's printed lines checked against the exact values under these
// rules, and against a copy of the rules with one rule wrong.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Printers.hpp"
#include "exact/check/RunCheck.hpp"

// Every printed number within the check's bound of its exact value (an
// honest run fails less than once in a million); the check's table on
// failure.
inline void expectExactValues(const std::string& program, const std::string& text) {
    std::ostringstream table;
    const exact::CheckOutcome outcome = exactodds::checkRun(program, text, table);
    EXPECT_EQ(outcome.status, 0) << program << ": " << outcome.where << "\n" << table.str();
}

// The same text judged by the rules with the ace also low (A 2 3 4 5 a
// Straight) is rejected, its Straight line outside the bound.
inline void expectAceAlsoLowRejected(const std::string& program, const std::string& text) {
    std::ostringstream table;
    const exact::CheckOutcome outcome = exactodds::checkRun(program, text, table, exact::RuleSet::AceAlsoLow);
    EXPECT_EQ(outcome.status, 1) << program << ": " << outcome.where << "\n" << table.str();
    const bool straight = table.str().find("  Straight  <- outside the bound") != std::string::npos ||
                          table.str().find("  Straight (showdown)  <- outside the bound") != std::string::npos ||
                          table.str().find("  Straight (flop)  <- outside the bound") != std::string::npos;
    EXPECT_TRUE(straight) << table.str();
}
