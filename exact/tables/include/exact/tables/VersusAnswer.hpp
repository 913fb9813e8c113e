#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact/judges/Showdown.hpp"
#include "exact/tables/MatchupOdds.hpp"

// Two to six hands, classes or ranges against each other over every deal of
// the open cards, or a Monte Carlo estimate of it: what exactodds versus
// answers, read from the texts typed.
namespace exact {

struct VersusQuestion {
    RuleSet game = RuleSet::These;
    std::vector<std::string> hands;  // as typed, in seat order
    std::string board;               // card lists, as typed
    std::string dead;
    int cards = 7;  // of each hand: 7 (a board of five) or 5 (a board of three)
    Counting counting = Counting::Automatic;
    std::int64_t deals = sampledDeals;  // of an estimate
    std::optional<std::uint64_t> seed;  // of an estimate's draws: the same seed, the same estimate
};

struct VersusAnswer {
    // What keeps the question from an answer, in one line, or empty: the
    // board's or the dead cards' list unread (boardError, deadError), a
    // hand no range names, cards given twice, no deal left.
    std::string boardError;
    std::string deadError;
    std::string error;
    std::vector<std::string> hands;  // as typed
    std::string board;               // the cards as rank and suit, "Td7c2h", or "none"
    std::string dead;
    MatchupOdds odds{};
};

// The answer; `report` is told of a long question's work, and of its end
// (done equal to total) before the answer returns.
VersusAnswer versus(const VersusQuestion& question, const WorkReport& report = {});

}  // namespace exact
