#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "chart/StartChart.hpp"

namespace chart {

// duoworth's result file read back for the start chart: the win percentage
// of every start, gathered by class, and the Combinations line.
//
// The form is one line per start ("C7,DK 13.07 52.3 %" as in the file, or
// "C7,DK 13.07 52.3%" as on the console, every start line in the form of the
// first), the Combinations line and the Correct line, in that order; a line
// may end with "\r\n". The file is refused, with a message naming the line,
// when anything else is in it, when a start is given twice or has a start
// value that is not its own, when a percentage lies outside 0 to 100, or
// when the count or the average of the Combinations line disagrees with the
// start lines, or when Correct and Incorrect do not add up to that count. No
// line may be longer than maxLineBytes, so a file of any size is read in
// bounded memory.
class DuoworthFile {
public:
    static constexpr std::size_t maxLineBytes = std::size_t{1} << 20;

    // Reads the file from the descriptor to its end; returns what is wrong
    // with it (a reason of the system's, or "line 5: ..."), or "" when it is
    // a complete duoworth.txt.
    std::string read(int fd);
    // The same for the file's bytes in memory.
    std::string parse(std::string_view bytes);

    const ClassPercentages& classes() const { return classes_; }
    // The Combinations line, as it stands in the file.
    const std::string& summary() const { return summary_; }

private:
    // Takes the next bytes; "" while nothing is wrong.
    std::string take(std::string_view bytes);
    std::string takeLine(std::string_view line);
    // Each takes the line when it is of its form, with what is wrong with it
    // in `wrong`; false when the line is of another form.
    bool takeStart(std::string_view line, const std::string& where, std::string& wrong);
    bool takeSummary(std::string_view line, const std::string& where, std::string& wrong);
    bool takeCorrect(std::string_view line, const std::string& where, std::string& wrong);
    // Whether the printed average is what duoworth prints for the start
    // lines read.
    bool averageFits(double printedAverage) const;
    // After the last byte.
    std::string finish();

    ClassPercentages classes_;
    std::map<std::string, std::size_t> seen_;  // card list -> its line
    std::size_t firstStart_ = 0;               // the line of the first start, 0 before it
    bool fileForm_ = true;                     // the first start's form: a blank before its '%'
    double total_ = 0;                         // of the start percentages
    double rounding_ = 0;                      // the most their printing can have moved that total
    std::string summary_;
    bool hasSummary_ = false;
    std::size_t summaryLine_ = 0;
    bool hasCorrect_ = false;
    std::size_t lineNumber_ = 0;
    std::string pending_;  // a line without its end yet
};

}  // namespace chart
