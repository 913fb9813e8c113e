#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/Programs.hpp"
#include "exact/tables/ExactValues.hpp"

// Reading a statistics program's output back: its result file, or its
// console output with the lines only the console gets, as the program
// writes them, line by line; anything else is not the program's form. A
// number is in the form only when it is the very text the program prints for
// a value it can reach (a share of a whole count of its deals, a count
// whole), and a summary line only when it follows from the lines it sums.
namespace exact::internal {

// One number to test against its exact value.
struct Measure {
    enum class Test {
        Plain,           // the printed number against its law
        PrintedAbove50,  // a duowinners start, printed because it was above 50
        NotPrinted,      // a duowinners start it did not print
    };
    const ExactLine* exact;
    double value;      // as read; 0 for a hand name the program printed no line for
    std::string text;  // the number as printed
    int line;          // its line, from 1; 0 when the program printed none
    Test test = Test::Plain;
    long count = -1;  // the count behind it, for a count or a share of one; else -1
};

struct ParsedRun {
    std::vector<Measure> measures;
    std::string where;  // when the text is not the program's form: "line N: ..."
};

// The share a program prints for `count` of its deals or hands, computed as
// the program computes it: handcensus, wintally, or a start's percentage.
double shareOf(catalog::Program program, long count);

ParsedRun parseRun(catalog::Program program, std::string_view text, const std::vector<ExactBlock>& blocks);

}  // namespace exact::internal
