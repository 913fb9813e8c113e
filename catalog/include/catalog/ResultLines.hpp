#pragma once

#include <array>
#include <optional>
#include <string_view>

// The texts of the statistics programs' lines, which the programs write
// and the check of a run (and, for duoworth, the start chart) reads back.
// NUMBER stands for a number in the stream's default format.
namespace catalog::lines {

// twinodds, on the console only: the heading, then "NUMBER<label>" for
// each batch and the difference of the first two.
inline constexpr std::string_view pairHeading = "Receiving pair as first hand statistics.";
inline constexpr std::string_view anyPairLabel = "% chance of getting a random pair.";
inline constexpr std::string_view highPairLabel = "% chance of getting a (J,Q,K,A) pair.";
inline constexpr std::string_view differenceLabel = "% difference.";
inline constexpr std::string_view acePairLabel = "% chance of getting an Ace pair (or any specific pair)";

// handcensus: the heading on the console, then "NAME NUMBER%" for each hand
// name dealt, in byte order.
inline constexpr std::array<std::string_view, 3> censusHeading{
    "This statistics shows the score occurence of every player, not only winners.",
    "HighCard is around 17%. It means that 1/5 cards dealt is worthless because highcard is arround 2% win rate.",
    "Winning statistics are in wintally.",
};
inline constexpr std::string_view censusSuffix = "%";

// wintally: the heading and an empty line on the console, then
// "NAME NUMBER<suffix>" for each hand name that won, the showdown's block,
// an empty line on the console, and the flop's.
inline constexpr std::array<std::string_view, 2> tallyHeading{
    "Statistics on how big the chance is you'll end up winning with certain score",
    "Lower percentage is better to bet on. High percentage is chance you'll win with this score",
};
inline constexpr std::string_view showdownSuffix = "% in the showdown";
inline constexpr std::string_view flopSuffix = "% in the flop";

// duotally and duowinners: "CARDS NUMBER%" for each start (CARDS the first
// card's code, a comma, the second's); duoworth: "CARDS VALUE NUMBER%" on
// the console, "CARDS VALUE NUMBER %" in the file.
inline constexpr std::string_view startSuffix = "%";
inline constexpr std::string_view worthFileSuffix = " %";

// Each start program's summary: "Combinations: COUNT Average score: NUMBER%".
inline constexpr std::string_view combinations = "Combinations: ";
inline constexpr std::string_view averageScore = " Average score: ";
inline constexpr std::string_view averageSuffix = "%";

// duoworth's last line: "Correct: COUNT Incorrect: : COUNT".
inline constexpr std::string_view correct = "Correct: ";
inline constexpr std::string_view incorrect = " Incorrect: : ";

// The pieces of a line as they stand, unchecked: each reader checks them
// by its own measure (the check of a run wants the very text the program
// prints, the start chart any number of the stream's default format).

// A duoworth start line: the card list, the start value and the
// percentage, and whether it is in the file's form (a blank before the
// '%'). None when the line lacks its two blanks or its '%'.
struct WorthStart {
    std::string_view cards;
    std::string_view value;
    std::string_view percentage;
    bool fileForm;
};

constexpr std::optional<WorthStart> splitWorthStart(std::string_view line) {
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos || !line.ends_with(startSuffix)) return std::nullopt;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const bool fileForm = line.ends_with(worthFileSuffix);
    const std::size_t end = line.size() - (fileForm ? worthFileSuffix : startSuffix).size();
    if (end < second + 1) return std::nullopt;
    return WorthStart{line.substr(0, first), line.substr(first + 1, second - first - 1),
                      line.substr(second + 1, end - second - 1), fileForm};
}

// A summary line's count and average. None when the line is of another
// form.
struct Summary {
    std::string_view count;
    std::string_view average;
};

constexpr std::optional<Summary> splitSummary(std::string_view line) {
    if (!line.starts_with(combinations) || !line.ends_with(averageSuffix)) return std::nullopt;
    line.remove_prefix(combinations.size());
    const std::size_t middle = line.find(averageScore);
    if (middle == std::string_view::npos || line.size() < middle + averageScore.size() + averageSuffix.size()) {
        return std::nullopt;
    }
    return Summary{
        line.substr(0, middle),
        line.substr(middle + averageScore.size(), line.size() - middle - averageScore.size() - averageSuffix.size())};
}

// duoworth's Correct line's two counts. None when the line is of another
// form.
struct Judged {
    std::string_view correct;
    std::string_view incorrect;
};

constexpr std::optional<Judged> splitCorrect(std::string_view line) {
    if (!line.starts_with(correct)) return std::nullopt;
    const std::size_t middle = line.find(incorrect);
    if (middle == std::string_view::npos || middle < correct.size()) return std::nullopt;
    return Judged{line.substr(correct.size(), middle - correct.size()), line.substr(middle + incorrect.size())};
}

}  // namespace catalog::lines
