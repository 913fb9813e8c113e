#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// exactodds' tables as data, for the formats other than the text: CSV, one
// header row and a row per line of every table, and JSON, an array of one
// object per table.
namespace exactodds {

enum class Format { Text, Csv, Json };

// "text", "csv" or "json", the names --format takes; nothing for any other.
std::optional<Format> formatNamed(std::string_view name);

// A field: empty, a whole number, a number, a word or a yes/no.
using Cell = std::variant<std::monostate, std::int64_t, double, std::string, bool>;

struct Table {
    std::string kind;                                 // "classes", "versus", "main", "values", ...
    std::vector<std::pair<std::string, Cell>> about;  // what the whole table is of: rules, cards, board, ...
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;  // a field for each column
};

// The shortest text that reads back as the same double.
std::string numberText(double value);

// `tables` in CSV: one header row, "kind", then every name of the tables'
// `about` and then of their columns, each once in the order met; a row per
// line of each table, its fields empty where its table has no such name.
// Lines end with LF.
void printCsv(const std::vector<Table>& tables, std::ostream& out);

// `tables` as one JSON array: per table an object with "kind", its `about`
// and "rows", an array of objects named by the columns.
void printJson(const std::vector<Table>& tables, std::ostream& out);

// printCsv or printJson, as `format` says (not Text).
void printTables(const std::vector<Table>& tables, Format format, std::ostream& out);

}  // namespace exactodds
