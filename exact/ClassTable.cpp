#include "exact/ClassTable.hpp"

#include <map>
#include <mutex>

#include "AgainstAny.hpp"

namespace exact {

using namespace internal;

namespace {

// The class names in the order printed.
std::vector<std::string> classNames() {
    constexpr const char* letters = "23456789TJQKA";
    std::vector<std::string> names;
    for (int high = 12; high >= 0; --high) names.push_back(std::string(2, letters[high]));
    for (const char kind : {'s', 'o'}) {
        for (int high = 12; high >= 0; --high) {
            for (int low = high - 1; low >= 0; --low) names.push_back(std::string{letters[high], letters[low], kind});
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

}  // namespace

const std::vector<ClassOdds>& classOdds(Game game, int cards) {
    static std::mutex guard;
    static std::map<std::pair<Game, int>, std::vector<ClassOdds>> made;
    const std::lock_guard lock(guard);
    const auto key = std::make_pair(game, cards);
    if (const auto found = made.find(key); found != made.end()) return found->second;
    return made.emplace(key, computed(game, cards)).first->second;
}

const ClassOdds* classNamed(const std::vector<ClassOdds>& classes, const std::string& name) {
    for (const ClassOdds& odds : classes) {
        if (odds.name == name) return &odds;
    }
    return nullptr;
}

}  // namespace exact
