#pragma once

// A strict reader of RFC 4180 text, for reading exactodds' CSV back: fields
// separated by commas, records by LF or CRLF; a quoted field may hold
// commas, line ends and doubled quotes; a quote anywhere in an unquoted
// field, or text after a closing quote, is an error.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CsvRecord = std::vector<std::string>;

// The records of `text`, the last ended by a line end; nothing where the
// text is not RFC 4180.
inline std::optional<std::vector<CsvRecord>> readCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '"') {
            if (!field.empty()) return std::nullopt;
            for (++at;; ++at) {
                if (at == text.size()) return std::nullopt;
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at];
            }
            if (at < text.size() && text[at] != ',' && text[at] != '\n' && text.substr(at, 2) != "\r\n")
                return std::nullopt;
            continue;
        }
        if (text[at] == ',') {
            record.push_back(field);
            field.clear();
            ++at;
        } else if (text[at] == '\n' || text.substr(at, 2) == "\r\n") {
            record.push_back(field);
            field.clear();
            records.push_back(record);
            record.clear();
            at += text[at] == '\n' ? 1 : 2;
        } else {
            if (text[at] == '\r') return std::nullopt;
            field += text[at++];
        }
    }
    if (!record.empty() || !field.empty()) return std::nullopt;
    return records;
}
