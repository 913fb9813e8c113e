#include <gtest/gtest.h>

#include <string>

#include "DuoworthSample.hpp"
#include "chart/DuoworthFile.hpp"

using namespace chart;
using namespace sample;

namespace {

TEST(DuoworthFile, RefusesWhatIsNotACompleteDuoworthFileNamingTheLine) {
    const std::string whole = starts + summary + correct;
    struct Case {
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {"", "no Combinations line"},
        {std::string("\0\xff\x01\x1b\x7f\x80", 6) + "\n" + whole,
         "line 1: not a line of duoworth.txt: '\\x00\\xff\\x01\\x1b\\x7f\\x80'"},
        {"\n" + whole, "line 1: not a line of duoworth.txt: ''"},
        {replaced(whole, "C7,D7 7.07 40 %", "C7,D7 7.07 40 %%"),
         "line 5: not a line of duoworth.txt: 'C7,D7 7.07 40 %%'"},
        // Every start line in the form of the first: the file's or the
        // console's.
        {replaced(whole, "C7,D7 7.07 40 %", "C7,D7 7.07 40%"), "line 5: no blank before the '%', unlike line 1"},
        {replaced(consoleForm(whole), "C7,D7 7.07 40%", "C7,D7 7.07 40 %"),
         "line 5: a blank before the '%', unlike line 1"},
        {replaced(whole, "H10,C9 9.1", "H10,C9 10.09"), "line 8: start value 10.09 does not belong to H10,C9"},
        {replaced(whole, "H10,C9 9.1", "H10,C9 9.11"), "line 8: start value 9.11 does not belong to H10,C9"},
        {replaced(whole, "SA,HK 13.14", "SA,HK 13.13"), "line 3: start value 13.13 does not belong to SA,HK"},
        {replaced(whole, "C7,D7 7.07", "C7,C7 7.07"), "line 5: start of a card with itself: C7,C7"},
        {starts + "HK,HA 14.13 55.6 %\n" + summary + correct, "line 12: start HK,HA is already on line 2"},
        {starts + correct, "line 12: Correct line without a Combinations line before it"},
        {replaced(whole, "D2,S3 3.02 100 %\n", ""), "line 11: Combinations: 11, but the file has 10 start lines"},
        {starts + summary, "no Correct line after the Combinations line"},
        {"Combinations: 0 Average score: 0%\nCorrect: 0 Incorrect: : 0\n",
         "line 1: no start lines before the Combinations line"},
        {starts + summary + "SA,SQ 12.14 60 %\n" + correct, "line 13: start line after the Combinations line"},
        {replaced(whole, "Correct: 2", "Correct: 2.5"),
         "line 13: Correct and Incorrect add up to 11.5, not to the 11 combinations"},
        {whole + correct, "line 14: text after the Correct line"},
        // A count of thousands of digits, compared as text and shown cut.
        {starts + "Combinations: " + std::string(5000, '9') + " Average score: 51.3%\n" + correct,
         "line 12: Combinations: " + std::string(57, '9') + "..., but the file has 11 start lines"},
        {replaced(whole, "C7,D7 7.07 40 %", "C7,D7 7.07 100.5 %"), "line 5: win percentage 100.5 is above 100"},
        {replaced(whole, "C7,D7 7.07 40 %", "C7,D7 7.07 1e+999 %"), "line 5: win percentage 1e+999 is above 100"},
        {replaced(whole, "C7,D7 7.07 40 %", "C7,D7 7.07 -3 %"), "line 5: win percentage -3 is below 0"},
        {replaced(whole, "C7,D7 7.07 40 %", "C7,D7 7.07 -0.5e-3 %"), "line 5: win percentage -0.5e-3 is below 0"},
        {replaced(whole, "51.3318", "140"), "line 12: average score 140 is not between 0 and 100"},
        // The average of the lines, each rounded to six digits, is known to
        // about 1.4e-4 here.
        {replaced(whole, "51.3318", "50"), "line 12: Average score: 50%, but the start lines average 51.3318%"},
        {replaced(whole, "51.3318", "51.3321"),
         "line 12: Average score: 51.3321%, but the start lines average 51.3318%"},
        {replaced(consoleForm(whole), "51.3318", "51.3315"),
         "line 12: Average score: 51.3315%, but the start lines average 51.3318%"},
        // One line longer than any file of duoworth's, also without a line end.
        {starts + std::string(DuoworthFile::maxLineBytes + 1, '7'),
         "line 12: longer than 1048576 bytes, not a line of duoworth.txt"},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(message);
        DuoworthFile file;
        EXPECT_EQ(file.parse(content), message);
    }
}

TEST(DuoworthFile, TakesTheFormsOfDuoworthsLinesAndGathersTheClasses) {
    // Line ends of both kinds, a last line without one, numbers in every
    // form the stream's default format writes.
    const std::string file =
        "C10,D10 10.1 1e-05 %\r\nDA,C10 10.14 52.3 %\nSA,SQ 12.14 100 %\nCombinations: 0003 Average score: 50.7667%\r\n"
        "Correct: 1 Incorrect: : 2";
    DuoworthFile read;
    ASSERT_EQ(read.parse(file), "");
    EXPECT_EQ(read.summary(), "Combinations: 0003 Average score: 50.7667%");
    EXPECT_EQ(read.classes(), (ClassPercentages{{"TT", {1e-05}}, {"ATo", {52.3}}, {"AQs", {100}}}));

    // A copy of duoworth's console: the same lines without the blank
    // before a start's '%'; an average within what the lines' rounding
    // leaves open.
    const std::string whole = starts + summary + correct;
    DuoworthFile fileCopy;
    ASSERT_EQ(fileCopy.parse(whole), "");
    for (const char* average : {"51.3318", "51.3317", "51.3319"}) {
        SCOPED_TRACE(average);
        DuoworthFile console;
        ASSERT_EQ(console.parse(replaced(consoleForm(whole), "51.3318", average)), "");
        EXPECT_EQ(console.classes(), fileCopy.classes());
    }

    // A line as long as the limit: the count's leading zeros fill it.
    const std::string tail = "11 Average score: 51.3318%";
    const std::string longest =
        "Combinations: " + std::string(DuoworthFile::maxLineBytes - tail.size() - 14, '0') + tail;
    ASSERT_EQ(longest.size(), DuoworthFile::maxLineBytes);
    DuoworthFile padded;
    EXPECT_EQ(padded.parse(starts + longest + "\n" + correct), "");
    EXPECT_EQ(padded.classes(), fileCopy.classes());
}

}  // namespace
