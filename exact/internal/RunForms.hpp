#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exact/ExactValues.hpp"

// Reading a statistics program's output back: its result file, or its
// console output with the lines only the console gets, as the program
// writes them, line by line; anything else is not the program's form.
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
};

struct ParsedRun {
    std::vector<Measure> measures;
    std::string where;  // when the text is not the program's form: "line N: ..."
};

ParsedRun parseRun(std::string_view program, std::string_view text, const std::vector<ExactBlock>& blocks);

}  // namespace exact::internal
