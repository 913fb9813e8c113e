#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "exactodds/Printers.hpp"

namespace {

// The numbers of a row, split at blanks after the hand's name.
std::vector<std::string> fieldsAfter(const std::string& line, const std::string& hand) {
    std::istringstream in(line);
    std::string name;
    in >> name;
    EXPECT_EQ(name, hand) << line;
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// An estimate's six numbers stay apart at their longest default-format
// texts (0.000123457, 1.23457e-05), beside hand names up to the width that
// still leaves them on the hand's line, and every line fits 80 columns.
TEST(Printers, EstimateColumnsNeverTouch) {
    const exact::SeatOdds longest{99.9999, 0.000123457, 0.000123457, 1.23457e-05, 1.23457e-05, 0.000123457};
    for (const std::string& hand : {std::string("AK"), std::string(6, 'Q'), std::string("QQ+,AK,AQ,KQ")}) {
        SCOPED_TRACE(hand);
        exact::VersusQuestion question;
        question.game = exact::RuleSet::Standard;
        question.hands = {hand, "random"};
        question.counting = exact::Counting::Estimate;
        question.deals = 1000;
        exact::VersusAnswer answer;
        answer.hands = question.hands;
        answer.board = "none";
        answer.dead = "none";
        answer.odds = {false, 1000, {longest, longest}};
        std::ostringstream out;
        exactodds::printVersus(question, answer, out);
        std::istringstream lines(out.str());
        std::vector<std::string> rows;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), exactodds::lineWidth) << line;
            rows.push_back(line);
        }
        int checked = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (const std::string& name : answer.hands) {
                const auto at = rows[i].find("  " + name);
                if (at != 0) continue;
                // A hand too long beside its numbers has them on the next line.
                const bool apart = rows[i].size() == 2 + name.size();
                const std::string numbers = apart ? "x " + rows.at(i + 1) : rows[i];
                const auto fields = fieldsAfter(numbers, apart ? "x" : name);
                EXPECT_EQ(fields.size(), 6U) << numbers;
                ++checked;
            }
        }
        EXPECT_EQ(checked, 2) << out.str();
    }
}

}  // namespace
