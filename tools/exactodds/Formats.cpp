// exactodds' tables in CSV and JSON.
#include "Formats.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

namespace exactodds {

// Turns tables of typed cells into CSV or JSON text on a stream. Both printers go through the same
// Table data and differ in how they treat a missing name: CSV merges the names of all tables into
// one header and leaves fields empty, while JSON gives each table an object with its own names.
// Cells are converted by a visitor for each format, and rows are matched to columns by position,
// so a row shorter than its table's columns throws from at().
std::optional<Format> formatNamed(std::string_view name) {
    if (name == "text") return Format::Text;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    return std::nullopt;
}

// to_chars without a precision picks the shortest form and ignores the locale, so the decimal sign
// is a point everywhere. The longest such text of a double has 24 characters, as in
// -2.2250738585072014e-308, so 32 are enough and the error code needs no test.
std::string numberText(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), result.ptr};
}

namespace {

// A field as RFC 4180 writes it: in quotes, each quote doubled, where it
// holds a comma, a quote or a line end.
std::string csvField(const Cell& cell) {
    // One overload for each alternative of Cell, as std::visit requires. In CSV an empty cell and
    // an empty string look the same.
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(std::int64_t value) const { return std::to_string(value); }
        std::string operator()(double value) const { return numberText(value); }
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(const std::string& text) const {
            // A card list such as SA,SK comes out as "SA,SK" in quotes, and a"b becomes "a""b";
            // text without these characters stays bare.
            if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
            std::string quoted = "\"";
            for (const char c : text) {
                if (c == '"') quoted += '"';
                quoted += c;
            }
            return quoted + '"';
        }
    };
    return std::visit(Visitor{}, cell);
}

// Keeps the cell's type: an empty cell becomes null, numbers and yes/no values stay unquoted.
nlohmann::ordered_json jsonValue(const Cell& cell) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(std::int64_t value) const { return value; }
        nlohmann::ordered_json operator()(double value) const { return value; }
        nlohmann::ordered_json operator()(bool value) const { return value; }
        nlohmann::ordered_json operator()(const std::string& text) const { return text; }
    };
    return std::visit(Visitor{}, cell);
}

// A linear search keeps the names in the order met, which a set would not, and lets tables with a
// name in common share one column.
void addName(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

void printCsv(const std::vector<Table>& tables, std::ostream& out) {
    std::vector<std::string> names = {"kind"};
    for (const Table& table : tables) {
        for (const auto& [name, value] : table.about) addName(names, name);
    }
    // A second pass, so that the columns of the first table do not come before the about names of
    // a later one.
    for (const Table& table : tables) {
        for (const std::string& name : table.columns) addName(names, name);
    }
    for (std::size_t i = 0; i < names.size(); ++i) out << (i == 0 ? "" : ",") << csvField(names[i]);
    out << std::endl;
    for (const Table& table : tables) {
        // New for each table, so nothing of the table before is left in the fields. The about
        // values are placed once and repeat on each of its lines, while the row's own fields are
        // overwritten line by line.
        std::vector<Cell> fields(names.size());
        fields[0] = table.kind;
        const auto place = [&](const std::string& name, const Cell& cell) {
            // The search always finds the name, because the passes above collected every name that
            // place is called with; that is why the end is not tested.
            fields[static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin())] = cell;
        };
        for (const auto& [name, value] : table.about) place(name, value);
        // A table without rows adds its names to the header but no line of its own.
        for (const std::vector<Cell>& row : table.rows) {
            for (std::size_t column = 0; column < table.columns.size(); ++column)
                place(table.columns[column], row.at(column));
            for (std::size_t i = 0; i < fields.size(); ++i) out << (i == 0 ? "" : ",") << csvField(fields[i]);
            out << std::endl;
        }
    }
}

void printJson(const std::vector<Table>& tables, std::ostream& out) {
    // Made an array explicitly, as are the rows below: a default value would print null instead of
    // [] when there is nothing to add.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const Table& table : tables) {
        nlohmann::ordered_json object;
        // The ordered type keeps the order of insertion, so "kind" comes first, then the about
        // names, then "rows".
        object["kind"] = table.kind;
        for (const auto& [name, value] : table.about) object[name] = jsonValue(value);
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const std::vector<Cell>& row : table.rows) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            for (std::size_t column = 0; column < table.columns.size(); ++column)
                fields[table.columns[column]] = jsonValue(row.at(column));
            rows.push_back(std::move(fields));
        }
        object["rows"] = std::move(rows);
        all.push_back(std::move(object));
    }
    // Written a line at a time, each line ended as every other output's.
    std::istringstream lines(all.dump(2));
    // Splitting at line ends cannot cut a string in two, because dump writes a line end inside a
    // string as an escape.
    for (std::string line; std::getline(lines, line);) out << line << std::endl;
}

void printTables(const std::vector<Table>& tables, Format format, std::ostream& out) {
    // Whatever is not Json is written as CSV, so a caller has to deal with Text before coming
    // here.
    if (format == Format::Json) {
        printJson(tables, out);
    } else {
        printCsv(tables, out);
    }
}

}  // namespace exactodds
