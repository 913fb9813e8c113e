#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Formats.hpp"
#include "exact/check/RunCheck.hpp"
#include "exact/judges/Showdown.hpp"
#include "exact/tables/VersusAnswer.hpp"

// What exactodds prints, from the values the exact library computes: every
// line at most lineWidth columns.
namespace exactodds {

inline constexpr std::size_t lineWidth = 80;

// `text` in lines of at most lineWidth columns, broken at blanks, the lines
// after the first indented by `indent`.
void printWrapped(std::ostream& out, std::string_view text, std::string_view indent = "  ");

// One statistics program's table under these rules or standard poker;
// false for any other name.
bool printValues(std::string_view program, std::ostream& out);
bool printStandardValues(std::string_view program, std::ostream& out);
// The same tables as data, for CSV and JSON; nothing for any other name.
std::optional<std::vector<Table>> valuesTables(std::string_view program, exact::RuleSet rules);

// The 169 start classes against a random hand; `cards` 7 (every full
// board) or 5 (every flop, no turn or river).
void printClasses(exact::RuleSet game, int cards, std::ostream& out);
Table classesTable(exact::RuleSet game, int cards);

// main's values for a card list: its layout at each table size, then the
// three values.
void printHeadsUp(const std::string& cardList, std::ostream& out);
Table headsUpTable(const std::string& cardList);

// A versus question's answer (no error in it).
void printVersus(const exact::VersusQuestion& question, const exact::VersusAnswer& answer, std::ostream& out);
Table versusTable(const exact::VersusQuestion& question, const exact::VersusAnswer& answer);

// --rules' name of `game`: "standard" or "these".
std::string rulesName(exact::RuleSet game);

// The check of a run: its table and verdict, as checkRun judged them.
void printCheck(const exact::CheckedRun& run, std::ostream& out);

// The check of `text`, the program's result file or its console output:
// its table and verdict written to `out` unless the text is not in the
// program's form (exact::judgeRun).
exact::CheckOutcome checkRun(std::string_view program, std::string_view text, std::ostream& out,
                             exact::RuleSet rules = exact::RuleSet::These,
                             double fileChance = exact::honestFailureChance);

}  // namespace exactodds
