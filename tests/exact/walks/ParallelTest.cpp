// The parallel helper and the counts that run on it: the same result, to
// the last bit, on one worker or many.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "exact/tables/HeadsUp.hpp"
#include "exact/tables/Versus.hpp"
#include "exact/walks/AgainstAny.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/Parallel.hpp"
#include "exact/walks/Workers.hpp"

namespace {

using exact::RuleSet;

// The worker count set for one scope, the default again after it.
class WorkersSet {
public:
    // The count is set for the whole program, not for this object, so the object has to live as
    // long as the work it is meant for.
    explicit WorkersSet(unsigned workers) { exact::setWorkers(workers); }
    // A copy would put the default back when it is destroyed, while the first object is still in
    // scope.
    WorkersSet(const WorkersSet&) = delete;
    WorkersSet& operator=(const WorkersSet&) = delete;
    // Setting 0 brings back the default, not the count in force before. Scopes must therefore not
    // be nested: after an inner one ends, the rest of the outer one would run on the default.
    ~WorkersSet() { exact::setWorkers(0); }
};

constexpr unsigned severalWorkers[] = {2, 3, 8, 15};

TEST(Parallel, TheWorkerCountSetIsTheOneInForce) {
    // Read before any count is set, to compare with the count after the scope below has ended.
    const int byDefault = exact::workers();
    EXPECT_GE(byDefault, 1);
    {
        const WorkersSet set(3);
        EXPECT_EQ(exact::workers(), 3);
    }
    EXPECT_EQ(exact::workers(), byDefault);
}

// Every task once, on any number of workers, with more tasks than chunks.
TEST(Parallel, EveryTaskRunsOnceOnAnyNumberOfWorkers) {
    // As many slots as the largest run has tasks. The tasks index with at(), so a task number past
    // the end throws instead of writing outside the vector.
    struct Runs {
        std::vector<int> times = std::vector<int>(5000);
    };
    for (const unsigned workers : {1u, 2u, 7u, 40u}) {
        const WorkersSet set(workers);
        // No task, fewer tasks than some of the worker counts, one more than mostChunks, and many
        // more. Each count must stay within the 5000 slots of Runs.
        for (const int tasks : {0, 1, 3, exact::internal::mostChunks + 1, 5000}) {
            SCOPED_TRACE(std::to_string(workers) + " workers, " + std::to_string(tasks) + " tasks");
            const Runs runs = exact::internal::inParallel<Runs>(
                tasks, [](int task, Runs& result) { result.times.at(static_cast<std::size_t>(task)) += 1; },
                [](Runs& total, const Runs& part) {
                    for (std::size_t i = 0; i < total.times.size(); ++i) total.times[i] += part.times[i];
                });
            // ASSERT ends the test at the first wrong slot instead of reporting up to 5000 of
            // them.
            for (std::size_t task = 0; task < runs.times.size(); ++task)
                ASSERT_EQ(runs.times[task], static_cast<int>(task) < tasks ? 1 : 0) << "task " << task;
        }
    }
}

// Terms of very different sizes, whose sum rounds differently in another
// order: merged in the order of the tasks, the sum does not depend on the
// workers.
TEST(Parallel, ASumOfDoublesIsTheSameOnAnyNumberOfWorkers) {
    struct Sum {
        double value = 0;
    };
    const auto sum = [] {
        // Task 0 adds 1e15 and task 101 about 9.8e12, while the tasks between add less than 0.15
        // each. Doubles near 1e15 are 0.125 apart, so task 100's 0.01 is lost if added there alone
        // but counts if first summed with other small terms. How the terms are grouped therefore
        // shows in the result.
        return exact::internal::inParallel<Sum>(
            20000,
            [](int task, Sum& part) { part.value += task % 101 == 0 ? 1e15 / (task + 1) : std::sqrt(task) * 1e-3; },
            [](Sum& total, const Sum& part) { total.value += part.value; });
    };
    double one = 0;
    {
        // The scope ends before the loop below sets its own counts, since the end of a WorkersSet
        // resets the count for everyone. The sum is kept outside it for the comparisons.
        const WorkersSet set(1);
        one = sum().value;
    }
    for (const unsigned workers : severalWorkers) {
        const WorkersSet set(workers);
        // Compared with EXPECT_EQ and no tolerance, as a difference in the last bit is what this
        // test looks for.
        EXPECT_EQ(sum().value, one) << workers << " workers";
    }
}

// Each question's answer on one worker and on several, compared exactly.
TEST(Parallel, TheWorkerCountChangesNoResult) {
    const auto matchup = [](RuleSet game, const std::vector<std::string>& hands, const std::string& board) {
        exact::internal::Matchup asked;
        asked.game = game;
        for (const auto& hand : hands) asked.hands.push_back(exact::internal::readRange(hand).range);
        asked.board = exact::internal::readCards(board).cards;
        // The matchup is captured by value because the local one is gone by the time the question
        // is asked. Nothing is counted until the returned function is called, under the worker
        // count then in force.
        return [asked] {
            const exact::internal::MatchupOdds odds = exact::internal::matchupOdds(asked);
            // The deals come first, then win, tie and equity for each seat, so two hands give 7
            // numbers. All the questions answer in this one form and can share the comparison
            // below.
            std::vector<double> numbers{static_cast<double>(odds.deals)};
            for (const auto& seat : odds.seats) numbers.insert(numbers.end(), {seat.win, seat.tie, seat.equity});
            return numbers;
        };
    };
    const auto counts = [](const auto& tally) { return std::vector<double>(tally.begin(), tally.end()); };
    const std::vector<std::pair<std::string, std::function<std::vector<double>()>>> questions = {
        {"AsKs against QQ", matchup(RuleSet::These, {"AsKs", "QQ"}, "")},
        {"AsKs against QQ@50 and KK", matchup(RuleSet::Standard, {"AsKs", "QQ@50,KK"}, "")},
        {"AKs QQ JJ on 2c, standard", matchup(RuleSet::Standard, {"AKs", "QQ", "JJ"}, "2c")},
        {"AsAh KsKd random on 2c7d", matchup(RuleSet::These, {"AsAh", "KsKd", "random"}, "2c7d")},
        {"every flop, ace also low",
         [&] { return counts(exact::internal::enumerateFlops(exact::RuleSet::AceAlsoLow).wins); }},
        {"every pair against any on the flop, standard",
         [&] { return counts(exact::internal::againstAnyOver(RuleSet::Standard, 3).wins); }},
        {"main's three players, seat 1 DA S6",
         [] { return std::vector<double>{exact::tableValue(exact::listedCards("S6,DA"), 3).chance}; }},
    };
    for (const auto& [question, answer] : questions) {
        SCOPED_TRACE(question);
        std::vector<double> one;
        {
            const WorkersSet set(1);
            one = answer();
        }
        // Two empty answers would compare equal and the question would pass without checking
        // anything.
        ASSERT_FALSE(one.empty());
        for (const unsigned workers : {3u, 15u}) {
            const WorkersSet set(workers);
            // The answer is worked out again on each worker count, and vectors of doubles compare
            // equal only if every number is equal.
            EXPECT_EQ(answer(), one) << workers << " workers";
        }
    }
}

}  // namespace
