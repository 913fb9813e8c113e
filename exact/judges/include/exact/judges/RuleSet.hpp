#pragma once

#include <optional>
#include <string_view>

// The rule set a judge or a table judges by: these rules (a hand's points;
// equal points go to the later seat), standard poker (the best five cards;
// equal hands split the pot), or a copy of these rules with one rule
// deliberately wrong, against which an honest run must fail the check.
namespace exact {

enum class RuleSet {
    These,
    AceAlsoLow,          // the ace also runs below the 2 (A 2 3 4 5), as in standard poker
    FlushOfFiveOrMore,   // a flush of five or more cards of one kind, not exactly five
    TwoThreesFullHouse,  // two numbers three times each make a full house
    Standard,
};

// These rules or standard poker by the name the option --rules takes,
// "these" or "standard"; the wrong copies have none.
constexpr std::optional<RuleSet> ruleSetNamed(std::string_view name) {
    if (name == "these") return RuleSet::These;
    if (name == "standard") return RuleSet::Standard;
    return std::nullopt;
}

// "standard poker", else "these rules".
constexpr std::string_view ruleSetTitle(RuleSet rules) {
    return rules == RuleSet::Standard ? "standard poker" : "these rules";
}

}  // namespace exact
