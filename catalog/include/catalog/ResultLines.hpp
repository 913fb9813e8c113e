#pragma once

#include <array>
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

}  // namespace catalog::lines
