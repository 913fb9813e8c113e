/*
 * Sums the odds of the 1326 two-card starts into 169 classes, for one game and one number of
 * community cards. classOdds hands out the table kept for that game and count; computed fills it
 * from againstAnyOver, with classOf naming the class of each pair of cards.
 */
#include "exact/ClassTable.hpp"

#include <array>
#include <map>

#include "AgainstAny.hpp"
#include "Kept.hpp"
#include "exact/Vocabulary.hpp"

namespace exact {

using namespace internal;

namespace {

// The class names in the order printed.
std::vector<std::string> classNames() {
    std::vector<std::string> names;
    for (int high = 12; high >= 0; --high) names.push_back(classLabel(high, high, false));
    for (const bool suited : {true, false}) {
        for (int high = 12; high >= 0; --high) {
            for (int low = high - 1; low >= 0; --low) names.push_back(classLabel(high, low, suited));
        }
    }
    return names;
}

std::vector<ClassOdds> computed(Game game, int cards) {
    const PairOdds odds = againstAnyOver(game, cards);
    std::map<std::string, ClassOdds> byName;
    for (const std::string& name : classNames()) byName[name] = {name, 0, 0, 0, 0};
    for (int a = 0; a < deckSize; ++a) {
        for (int b = a + 1; b < deckSize; ++b) {
            // classOf and classNames both take their labels from classLabel, so each pair lands in
            // a listed class: 6 combos for equal numbers, 4 for suited and 12 for offsuit.
            ClassOdds& odd = byName[classOf(a, b)];
            const auto pair = static_cast<std::size_t>(pairIndex(a, b));
            odd.combos += 1;
            odd.deals += odds.deals[pair];
            odd.wins += odds.wins[pair];
            odd.ties += odds.ties[pair];
        }
    }
    std::vector<ClassOdds> classes;
    for (const std::string& name : classNames()) classes.push_back(byName[name]);
    return classes;
}

// The tables asked for, by game and by the community cards (0 to 5).
constinit std::array<std::array<Kept<std::vector<ClassOdds>>, 6>, 2> tables;

}  // namespace

const std::vector<ClassOdds>& classOdds(Game game, int cards) {
    // A count outside 0 to 5 throws std::out_of_range here; a negative one does too, as the cast
    // makes it huge.
    return tables.at(game == Game::Standard ? 1 : 0).at(static_cast<std::size_t>(cards)).get([&] {
        return computed(game, cards);
    });
}

// The pointer leads into classes and is valid only while that vector keeps its elements.
const ClassOdds* classNamed(const std::vector<ClassOdds>& classes, const std::string& name) {
    for (const ClassOdds& odds : classes) {
        if (odds.name == name) return &odds;
    }
    return nullptr;
}

}  // namespace exact
