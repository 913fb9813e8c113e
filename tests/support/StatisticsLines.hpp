#pragma once

// The result lines of the statistics programs, one parser per line form.
// The check... functions report every line out of form as a test failure and
// go on with the next.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// "NAME SHARE" followed by the ending: "OnePair 43.918% in the showdown"
// (wintally, ending "% in the showdown" or "% in the flop") or
// "HighCard 17.1585%" (handcensus, ending "%").
struct ShareLine {
    std::string name;
    double share;
};
std::optional<ShareLine> parseShareLine(const std::string& line, const std::string& ending);

// A block of share lines: each a hand name, the names in byte order (so each
// once), every share above 0 and a whole number of the `counted` hands or
// deals that the shares are of. Returns the share of each name.
std::map<std::string, double> checkShareLines(const std::vector<std::string>& lines, const std::string& ending,
                                              int counted);

double sumOfShares(const std::map<std::string, double>& shares);

// "FIRST,SECOND PERCENTAGE%" (duotally, duowinners) or, with the start
// value, "FIRST,SECOND VALUE PERCENTAGE%" (duoworth's console).
struct StartLine {
    std::string first;
    std::string second;
    std::string value;       // empty without a start value
    std::string percentage;  // as printed, without the "%"
    double winPercentage;
    std::string cardList() const { return first + "," + second; }
};
std::optional<StartLine> parseStartLine(const std::string& line, bool withValue);

// "Combinations: COUNT Average score: AVERAGE%".
struct SummaryLine {
    std::int64_t combinations;
    double average;
};
std::optional<SummaryLine> parseSummaryLine(const std::string& line);

// A program's start lines, then its summary line, then `linesAfter` lines
// that the caller reads. Every start's percentage is that of a 1000-deal
// simulation: a whole number of wins out of the 999 deals it counts.
struct StartListing {
    std::vector<StartLine> starts;
    std::optional<SummaryLine> summary;
};
StartListing checkStartListing(const std::vector<std::string>& lines, bool withValue, std::size_t linesAfter = 0);

// The 676 card lists of a "C" or "S" card with a "D" or "H" card in the
// order of two unshuffled decks: C2,D2 to C2,DA, C2,H2 to C2,HA, then C3 and
// so on through CA, then the same for S.
const std::vector<std::string>& clubOrSpadeStarts();
