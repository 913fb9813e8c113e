#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CsvReader.hpp"
#include "exact/tables/ClassTable.hpp"
#include "exactodds/Formats.hpp"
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

// A CSV field read back as a double: the whole text, or nothing.
std::optional<double> csvNumber(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string csvOf(const std::vector<exactodds::Table>& tables) {
    std::ostringstream out;
    exactodds::printCsv(tables, out);
    return out.str();
}

nlohmann::ordered_json jsonOf(const std::vector<exactodds::Table>& tables) {
    std::ostringstream out;
    exactodds::printJson(tables, out);
    return nlohmann::ordered_json::parse(out.str());
}

// The class table as CSV and JSON: every number reads back as the double
// the engine computed, not as a rounding of it.
TEST(Formats, ClassNumbersReadBackAsTheEnginesDoubles) {
    const exact::RuleSet game = exact::RuleSet::Standard;
    const std::vector<exact::ClassOdds>& classes = exact::classOdds(game, 3);
    const exactodds::Table table = exactodds::classesTable(game, 5);
    const auto records = readCsv(csvOf({table}));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), classes.size() + 1);
    const nlohmann::ordered_json json = jsonOf({table});
    ASSERT_EQ(json.size(), 1U);
    EXPECT_EQ(json[0]["kind"], "classes");
    EXPECT_EQ(json[0]["rules"], "standard");
    EXPECT_EQ(json[0]["cards"], 5);
    EXPECT_EQ(json[0]["estimate"], false);
    const nlohmann::ordered_json& rows = json[0]["rows"];
    ASSERT_EQ(rows.size(), classes.size());
    const CsvRecord& header = records->front();
    const auto column = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const exact::ClassOdds& odds = classes[i];
        const CsvRecord& record = (*records)[i + 1];
        ASSERT_EQ(record.size(), header.size());
        EXPECT_EQ(record.at(column("class")), odds.name);
        EXPECT_EQ(rows[i]["class"], odds.name);
        EXPECT_EQ(rows[i]["combos"], odds.combos);
        for (const auto& [name, value] :
             {std::pair{"win", odds.win()}, std::pair{"tie", odds.tie()}, std::pair{"equity", odds.equity(game)}}) {
            EXPECT_EQ(csvNumber(record.at(column(name))), value) << odds.name << " " << name;
            EXPECT_EQ(rows[i][name].get<double>(), value) << odds.name << " " << name;
        }
    }
}

// Fields that need quotes and numbers at the ends of the doubles' range,
// in two tables of different columns: one header row naming every column
// once, each row's fields under their own names and empty elsewhere, the
// numbers in the shortest text that reads back the same.
TEST(Formats, QuotesFieldsAndKeepsEachTablesColumnsApart) {
    struct Number {
        double value;
        const char* text;
    };
    const Number numbers[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-2.5, "-2.5"},
        {100, "100"},
    };
    const std::string texts[] = {"plain", "AKs, QQ", "say \"hi\"", "two\nlines", "a\r\nb", ","};
    exactodds::Table first{"first", {{"rules", std::string("these")}}, {"label", "number"}, {}};
    for (std::size_t i = 0; i < std::size(numbers); ++i) first.rows.push_back({texts[i], numbers[i].value});
    const exactodds::Table second{
        "second", {{"board", std::string("Td, 7c")}}, {"count", "label"}, {{std::int64_t{7}, exactodds::Cell{}}}};

    const std::string csv = csvOf({first, second});
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "kind,rules,board,label,number,count");
    const auto records = readCsv(csv);
    ASSERT_TRUE(records) << csv;
    ASSERT_EQ(records->size(), std::size(numbers) + 2) << csv;
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        SCOPED_TRACE(numbers[i].text);
        EXPECT_EQ(exactodds::numberText(numbers[i].value), numbers[i].text);
        EXPECT_EQ((*records)[i + 1], (CsvRecord{"first", "these", "", texts[i], numbers[i].text, ""}));
    }
    EXPECT_EQ(records->back(), (CsvRecord{"second", "", "Td, 7c", "", "", "7"}));

    const nlohmann::ordered_json json = jsonOf({first, second});
    ASSERT_EQ(json.size(), 2U);
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        EXPECT_EQ(json[0]["rows"][i]["label"], texts[i]);
        EXPECT_EQ(json[0]["rows"][i]["number"].get<double>(), numbers[i].value) << numbers[i].text;
    }
    EXPECT_EQ(json[1]["board"], "Td, 7c");
    EXPECT_EQ(json[1]["rows"][0]["count"], 7);
    EXPECT_TRUE(json[1]["rows"][0]["label"].is_null());
    EXPECT_FALSE(json[1].contains("rules"));
}

}  // namespace
