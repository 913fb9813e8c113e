// Engine benchmarks, each also reported as a ratio to the floor measured in
// the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Deck.hpp"
#include "Game.hpp"
#include "Score.hpp"
#include "floor.hpp"
#include "simulate.hpp"

namespace {

void Floor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(floorDeal());
}
BENCHMARK(Floor);

void DeckShuffled(benchmark::State& state) {
    for (auto _ : state) {
        Deck deck("", true);
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(DeckShuffled);

void DeckShuffledWithCardList(benchmark::State& state) {
    for (auto _ : state) {
        Deck deck("S6,DA", true);
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(DeckShuffledWithCardList);

void DeckUnshuffled(benchmark::State& state) {
    for (auto _ : state) {
        Deck deck("", false);
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(DeckUnshuffled);

// A mix of hands, the first cards of shuffled decks; few enough to stay in
// the cache, as the hand a table has just dealt is.
std::vector<Score> hands(int communityCards) {
    std::vector<Score> scores;
    for (int i = 0; i < 64; ++i) {
        Deck deck("", true);
        Score score;
        std::vector<Card> own{deck.getCard(), deck.getCard()};
        score.setPlayerCards(own);
        std::vector<Card> community;
        for (int c = 0; c < communityCards; ++c) community.push_back(deck.getCard());
        score.setCommunityCards(community);
        scores.push_back(score);
    }
    return scores;
}

void ScoreCalculate(benchmark::State& state) {
    auto scores = hands(static_cast<int>(state.range(0)) - 2);
    std::size_t next = 0;
    for (auto _ : state) {
        Score& score = scores[next++ % scores.size()];
        score.calculate();
        benchmark::DoNotOptimize(score.points);
    }
}
BENCHMARK(ScoreCalculate)->Arg(5)->Arg(7);

void GamePlayTheFlop(benchmark::State& state) {
    Game game(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        game.playTheFlop("");
        benchmark::DoNotOptimize(game.winner.score.points);
    }
}
BENCHMARK(GamePlayTheFlop)->Arg(2)->Arg(5);

void GamePlay(benchmark::State& state) {
    Game game(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        game.play("");
        benchmark::DoNotOptimize(game.winner.score.points);
    }
}
BENCHMARK(GamePlay)->Arg(2)->Arg(5);

void Simulate3000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(simulate("S6,DA", 3000, 2, true));
}
BENCHMARK(Simulate3000)->Unit(benchmark::kMillisecond);

// The console report, followed by every benchmark's time per iteration as a
// ratio to the floor's (Simulate3000 per deal: its time over 3000 floors).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) times_[run.benchmark_name()] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find("Floor");
        if (floor == times_.end()) return;
        std::cout << "\nRatio to the floor (" << floor->second * 1e9 << " ns per deck):" << std::endl;
        for (const auto& [name, seconds] : times_) {
            const double perDeal = name == "Simulate3000" ? seconds / 3000 : seconds;
            std::cout << "  " << std::left << std::setw(34) << name << std::fixed << std::setprecision(3) << perDeal / floor->second
                      << std::defaultfloat << std::endl;
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
