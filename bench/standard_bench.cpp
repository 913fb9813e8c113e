// The exact engine's standard-poker work against a naive enumeration run
// beside it, in one run: the seven-card judge against the best of the 21
// five-card hands (and against the judge by mask arithmetic that its tables
// are computed from), the class table's work per board against judging and
// sorting every pair, these rules' census of a board's pairs against
// judging every pair, and one hand against another over every board
// against every board judged the naive way. Ratios of CPU times, all
// threads counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "exact/judges/StandardJudge.hpp"
#include "exact/laws/PairTally.hpp"
#include "exact/tables/Versus.hpp"
#include "exact/walks/AgainstAny.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/OneClass.hpp"
#include "kept_run.hpp"

namespace {

using exact::CardMask;

// Random seven-card hands, drawn before a benchmark runs.
std::vector<CardMask> sevenCardHands(std::size_t count) {
    std::mt19937 generator(std::random_device{}());
    std::vector<int> deck(52);
    for (int card = 0; card < 52; ++card) deck[static_cast<std::size_t>(card)] = card;
    std::vector<CardMask> hands;
    for (std::size_t i = 0; i < count; ++i) {
        std::shuffle(deck.begin(), deck.end(), generator);
        CardMask hand = 0;
        for (std::size_t k = 0; k < 7; ++k) hand |= exact::cardBit(deck[k]);
        hands.push_back(hand);
    }
    return hands;
}

// The naive judge: every five of the seven cards, each judged by mask
// arithmetic, the best of them.
exact::standard::HandValue bestOfFives(CardMask hand) {
    CardMask cards[7];
    int count = 0;
    for (CardMask rest = hand; rest != 0; rest &= rest - 1) cards[count++] = rest & (~rest + 1);
    exact::standard::HandValue best = 0;
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b)
            best = std::max(best, exact::standard::judged::arithmeticValue(hand & ~cards[a] & ~cards[b]));
    }
    return best;
}

// A fixed set of seven-card hands spread over all 133784560: those numbered
// i times a prime near the golden section of that count, in the
// combinatorial number system. The same hands in every run, and too many
// for a branch predictor to learn (it learns 4096 hands drawn once).
inline constexpr std::size_t spreadCount = std::size_t{1} << 16;

std::vector<CardMask> spreadHands() {
    std::array<std::array<std::uint64_t, 8>, 53> choose{};
    for (std::size_t n = 0; n <= 52; ++n) {
        choose[n][0] = 1;
        for (std::size_t k = 1; k <= 7 && k <= n; ++k) choose[n][k] = choose[n - 1][k - 1] + choose[n - 1][k];
    }
    constexpr std::uint64_t all = 133784560;
    constexpr std::uint64_t step = 82683409;
    std::vector<CardMask> hands;
    for (std::uint64_t i = 0; i < spreadCount; ++i) {
        std::uint64_t number = i * step % all;
        CardMask hand = 0;
        std::size_t card = 52;
        for (std::size_t k = 7; k > 0; --k) {
            --card;
            while (choose[card][k] > number) --card;
            number -= choose[card][k];
            hand |= exact::cardBit(static_cast<int>(card));
        }
        hands.push_back(hand);
    }
    return hands;
}

template <class Judge>
void judgeSpreadHands(benchmark::State& state, Judge judge) {
    const std::vector<CardMask> hands = spreadHands();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(judge(hands[i++ & (spreadCount - 1)]));
}

void SevenCardJudge(benchmark::State& state) {
    judgeSpreadHands(state, [](CardMask hand) { return exact::standard::handValue(hand); });
}
BENCHMARK(SevenCardJudge);

void SevenCardJudgeArithmetic(benchmark::State& state) {
    judgeSpreadHands(state, [](CardMask hand) { return exact::standard::judged::arithmeticValue(hand); });
}
BENCHMARK(SevenCardJudgeArithmetic);

void SevenCardJudgeNaive(benchmark::State& state) {
    judgeSpreadHands(state, [](CardMask hand) { return bestOfFives(hand); });
}
BENCHMARK(SevenCardJudgeNaive);

void SevenCardJudgeTheseRules(benchmark::State& state) {
    judgeSpreadHands(state, [](CardMask hand) { return exact::judge(hand); });
}
BENCHMARK(SevenCardJudgeTheseRules);

// Full boards, one of each set of relabellings, as the class table takes
// them.
std::vector<CardMask> someBoards(std::size_t count) {
    std::vector<CardMask> boards;
    for (const CardMask board : sevenCardHands(count * 40)) {
        // The five highest of the seven cards.
        CardMask five = board & (board - 1);
        five &= five - 1;
        if (exact::internal::boardWeight(five) != 0 && boards.size() < count) boards.push_back(five);
    }
    return boards;
}

// The class table's work on one board: each kind of pair judged once, the
// kinds sorted, the pairs counted.
void ClassTableBoard(benchmark::State& state) {
    const std::vector<CardMask> boards = someBoards(64);
    exact::internal::PairSweep sweep;
    exact::internal::PairOdds odds;
    std::size_t i = 0;
    for (auto _ : state)
        exact::internal::addCommunity(exact::RuleSet::Standard, boards[i++ % boards.size()], 0, 1, sweep, odds);
    benchmark::DoNotOptimize(odds.wins[0]);
}
BENCHMARK(ClassTableBoard);

// The naive way on one board: every pair judged, all sorted by value, the
// pairs below and beside each counted.
void ClassTableBoardNaive(benchmark::State& state) {
    const std::vector<CardMask> boards = someBoards(64);
    exact::internal::PairOdds odds;
    std::vector<std::uint64_t> keys;
    std::size_t n = 0;
    for (auto _ : state) {
        const CardMask board = boards[n++ % boards.size()];
        keys.clear();
        for (int a = 0; a < 52; ++a) {
            for (int b = a + 1; b < 52; ++b) {
                if (((exact::cardBit(a) | exact::cardBit(b)) & board) != 0) continue;
                const auto value = exact::standard::handValue(board | exact::cardBit(a) | exact::cardBit(b));
                keys.push_back(std::uint64_t{value} << 12 | static_cast<std::uint64_t>(a) << 6 |
                               static_cast<std::uint64_t>(b));
            }
        }
        std::sort(keys.begin(), keys.end());
        std::int64_t lower = 0;
        std::array<std::int64_t, 52> lowerWith{};
        for (std::size_t g = 0; g < keys.size();) {
            std::size_t end = g;
            while (end < keys.size() && keys[end] >> 12 == keys[g] >> 12) ++end;
            for (std::size_t k = g; k < end; ++k) {
                const auto a = static_cast<std::size_t>((keys[k] >> 6) & 63);
                const auto b = static_cast<std::size_t>(keys[k] & 63);
                odds.wins[static_cast<std::size_t>(exact::internal::pairIndex(
                    static_cast<int>(a), static_cast<int>(b)))] += lower - lowerWith[a] - lowerWith[b];
            }
            for (std::size_t k = g; k < end; ++k) {
                ++lowerWith[static_cast<std::size_t>((keys[k] >> 6) & 63)];
                ++lowerWith[static_cast<std::size_t>(keys[k] & 63)];
            }
            lower += static_cast<std::int64_t>(end - g);
            g = end;
        }
    }
    benchmark::DoNotOptimize(odds.wins[0]);
}
BENCHMARK(ClassTableBoardNaive);

// These rules' census of one full board's 1081 pairs (handcensus' and
// wintally's tables): each pair ranked from two lookups prepared once for
// the board, against each pair's seven cards judged whole.
void BoardPairs(benchmark::State& state) {
    const std::vector<CardMask> boards = someBoards(64);
    exact::PairTally tally;
    std::size_t i = 0;
    for (auto _ : state) exact::internal::addBoard(boards[i++ % boards.size()], exact::RuleSet::These, 1, tally);
    benchmark::DoNotOptimize(tally.pairs[1]);
}
BENCHMARK(BoardPairs);

void BoardPairsNaive(benchmark::State& state) {
    const std::vector<CardMask> boards = someBoards(64);
    exact::PairTally tally;
    std::vector<exact::JudgedPair> judged;
    std::size_t i = 0;
    for (auto _ : state) {
        const CardMask board = boards[i++ % boards.size()];
        judged.clear();
        for (int a = 0; a < 52; ++a) {
            for (int b = a + 1; b < 52; ++b) {
                const CardMask pair = exact::cardBit(a) | exact::cardBit(b);
                if ((board & pair) == 0) judged.push_back({a, b, exact::judge(board | pair)});
            }
        }
        tally.add(judged, 1);
    }
    benchmark::DoNotOptimize(tally.pairs[1]);
}
BENCHMARK(BoardPairsNaive);

// These rules' two enumerations whole: every full board and every flop, one
// of each set of relabellings, the flops' counts carried to the others.
void TheseRulesTables(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(exact::internal::enumerateBoards().pairs[1]);
        benchmark::DoNotOptimize(exact::internal::enumerateFlops().wins[0]);
    }
}
BENCHMARK(TheseRulesTables)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole table of the 169 classes, every full board.
void ClassTable(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(exact::internal::againstAnyOver(exact::RuleSet::Standard, 5).wins[0]);
}
BENCHMARK(ClassTable)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One start class alone against a random hand, every full board.
void OneStart(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(exact::internal::oneClassAgainstAny(exact::RuleSet::Standard, "AA").wins);
}
BENCHMARK(OneStart)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(2);

exact::internal::Matchup acesAgainstKings() {
    exact::internal::Matchup matchup;
    matchup.game = exact::RuleSet::Standard;
    for (const char* hand : {"AsAh", "KsKh"}) matchup.hands.push_back(exact::internal::readRange(hand).range);
    return matchup;
}

// AsAh against KsKh over every full board.
void HandAgainstHand(benchmark::State& state) {
    const exact::internal::Matchup matchup = acesAgainstKings();
    for (auto _ : state) benchmark::DoNotOptimize(exact::internal::matchupOdds(matchup).seats[0].equity);
}
BENCHMARK(HandAgainstHand)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same, naively: every board, each hand the best of its 21 fives.
void HandAgainstHandNaive(benchmark::State& state) {
    const CardMask aces = exact::cardBit(38) | exact::cardBit(51);
    const CardMask kings = exact::cardBit(37) | exact::cardBit(50);
    for (auto _ : state) {
        std::int64_t wins = 0;
        std::vector<CardMask> open;
        for (int card = 0; card < 52; ++card) {
            if (((aces | kings) & exact::cardBit(card)) == 0) open.push_back(exact::cardBit(card));
        }
        const std::size_t n = open.size();
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; b < n; ++b)
                for (std::size_t c = b + 1; c < n; ++c)
                    for (std::size_t d = c + 1; d < n; ++d)
                        for (std::size_t e = d + 1; e < n; ++e) {
                            const CardMask board = open[a] | open[b] | open[c] | open[d] | open[e];
                            wins += bestOfFives(board | aces) > bestOfFives(board | kings) ? 1 : 0;
                        }
        benchmark::DoNotOptimize(wins);
    }
}
BENCHMARK(HandAgainstHandNaive)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The console report, then each piece against its naive counterpart.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (const auto seconds = keptSeconds(run)) seconds_[run.run_name.function_name] = *seconds;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::cout << "\nAgainst the naive enumeration (CPU time):" << std::endl;
        ratio("seven-card judge, ns a hand", "SevenCardJudge", "SevenCardJudgeNaive", 1e9, 1);
        ratio("against its arithmetic, ns a hand", "SevenCardJudge", "SevenCardJudgeArithmetic", 1e9, 1);
        ratio("class table, one board, us", "ClassTableBoard", "ClassTableBoardNaive", 1e6, 1);
        ratio("this judge against these rules', ns", "SevenCardJudge", "SevenCardJudgeTheseRules", 1e9, 1);
        ratio("these rules, one board's pairs, us", "BoardPairs", "BoardPairsNaive", 1e6, 1);
        // The naive census takes every one of the 2598960 boards (the
        // flops, a tenth of the work before, left out of it).
        ratio("these rules' boards and flops, s", "TheseRulesTables", "BoardPairsNaive", 1, 2598960);
        // The naive table takes every one of the 2598960 boards; the
        // table takes 134459, one of each set of relabellings.
        ratio("169 classes, every full board, s", "ClassTable", "ClassTableBoardNaive", 1, 2598960);
        // One start naively: its 1225 other hands on each of 1712304
        // boards, each hand the best of its 21 fives.
        ratio("one start against a random hand, s", "OneStart", "HandAgainstHandNaive", 1, 1225);
        ratio("AsAh against KsKh, every board, ms", "HandAgainstHand", "HandAgainstHandNaive", 1e3, 1);
    }

private:
    // `name` against `naive` run `times` over, in `unit`ths of a second.
    void ratio(const std::string& what, const std::string& name, const std::string& naive, double unit, double times) {
        const auto found = seconds_.find(name);
        const auto against = seconds_.find(naive);
        if (found == seconds_.end() || against == seconds_.end()) return;
        const double naiveSeconds = against->second * times;
        std::cout << "  " << std::left << std::setw(38) << what << std::right << std::setw(12) << found->second * unit
                  << " against " << std::setw(12) << naiveSeconds * unit << ": " << naiveSeconds / found->second << " x"
                  << std::endl;
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
