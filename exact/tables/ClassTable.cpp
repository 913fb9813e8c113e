/*
 * Lists every start class with its number of combinations and its deals, wins and ties, for one
 * game and one number of community cards. The counts come from againstAnyOver as arrays indexed by
 * startClass; classesInOrder pairs each label with that index, so the print order is independent
 * of the array order. classOdds hands out the lists through the kept tables, and classNamed
 * searches such a list by label.
 */
#include "exact/tables/ClassTable.hpp"

#include <array>
#include <utility>

#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/AgainstAny.hpp"
#include "exact/walks/Kept.hpp"

namespace exact {

using namespace internal;

namespace {

// The classes in the order printed, each with its place in the grid.
std::vector<std::pair<std::string, int>> classesInOrder() {
    std::vector<std::pair<std::string, int>> classes;
    for (int high = 12; high >= 0; --high)
        classes.emplace_back(classLabel(high, high, false), startClass(high, high, false));
    // After the 13 pairs come 78 suited and then 78 unsuited classes, 169 in all, with the higher
    // card falling from the ace.
    for (const bool suited : {true, false}) {
        for (int high = 12; high >= 0; --high) {
            for (int low = high - 1; low >= 0; --low)
                classes.emplace_back(classLabel(high, low, suited), startClass(high, low, suited));
        }
    }
    return classes;
}

std::vector<ClassOdds> computed(RuleSet game, int cards) {
    const ClassCounts counts = againstAnyOver(game, cards);
    std::vector<ClassOdds> classes;
    for (const auto& [name, at] : classesInOrder()) {
        const auto index = static_cast<std::size_t>(at);
        // A pair picks 2 of 4 kinds (6 ways), a suited start one kind (4), an unsuited one two
        // different kinds in order (4 * 3 = 12).
        const int combos = name.size() == 2 ? 6 : name[2] == 's' ? 4 : 12;
        classes.push_back({name, combos, counts.deals[index], counts.wins[index], counts.ties[index]});
    }
    return classes;
}

// The tables asked for, by game and by the community cards (0 to 5).
constinit std::array<std::array<Kept<std::vector<ClassOdds>>, 6>, 2> tables;

}  // namespace

const std::vector<ClassOdds>& classOdds(RuleSet game, int cards) {
    return tables.at(game == RuleSet::Standard ? 1 : 0).at(static_cast<std::size_t>(cards)).get([&] {
        return computed(game, cards);
    });
}

// The pointer refers into the caller's vector and is valid only as long as that vector is
// unchanged; an unknown name gives null.
const ClassOdds* classNamed(const std::vector<ClassOdds>& classes, const std::string& name) {
    for (const ClassOdds& odds : classes) {
        if (odds.name == name) return &odds;
    }
    return nullptr;
}

}  // namespace exact
