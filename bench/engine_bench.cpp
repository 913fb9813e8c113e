// Engine benchmarks against the floor (the random work of a shuffled deck,
// done plainly) and the limit (the least of that work), with the time of a
// deal broken down into its steps, all measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Deal.hpp"
#include "Deck.hpp"
#include "DeckOrder.hpp"
#include "Game.hpp"
#include "LazyMersenneTwister.hpp"
#include "Score.hpp"
#include "ScoreInternal.hpp"
#include "floor.hpp"
#include "kept_run.hpp"
#include "limit.hpp"
#include "simulate.hpp"

namespace {

using namespace holdem::internal;

// Benchmarks that work on prepared data cycle through this many samples,
// few enough to stay in the cache, as the cards a table has just dealt are.
constexpr std::size_t samples = 64;

void Floor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(floorDeal());
}
BENCHMARK(Floor);

void Limit(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(limitDeal());
}
BENCHMARK(Limit);

// The limit in its steps: building the device, drawing from it, seeding,
// and seeding with the shuffle.
void RandomDeviceBuilt(benchmark::State& state) {
    for (auto _ : state) {
        std::random_device device;
        benchmark::DoNotOptimize(&device);
    }
}
BENCHMARK(RandomDeviceBuilt);

void RandomDeviceDraw(benchmark::State& state) {
    std::random_device device;
    for (auto _ : state) benchmark::DoNotOptimize(device());
}
BENCHMARK(RandomDeviceDraw);

void Seeding(benchmark::State& state) {
    std::uint32_t seed = 0;
    for (auto _ : state) {
        LazyMersenneTwister outputs(++seed);
        benchmark::DoNotOptimize(&outputs);
    }
}
BENCHMARK(Seeding);

void SeedingAndShuffle(benchmark::State& state) {
    std::uint32_t seed = 0;
    for (auto _ : state) benchmark::DoNotOptimize(shuffledPositions(++seed));
}
BENCHMARK(SeedingAndShuffle);

// The engine's random work per shuffled deck: the order of its cards.
void ShuffledOrder(benchmark::State& state) {
    const ListedCards none;
    for (auto _ : state) benchmark::DoNotOptimize(deckOrder(none, true));
}
BENCHMARK(ShuffledOrder);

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

// A twinodds deal beyond its deck's order: a deck of its own (here
// unshuffled, which leaves out the random work and nothing else) and its two
// top cards dealt.
void PairDeal(benchmark::State& state) {
    for (auto _ : state) {
        Deck deck("", false);
        const Card first = deck.getCard();
        const Card second = deck.getCard();
        benchmark::DoNotOptimize(first.score + second.score);
    }
}
BENCHMARK(PairDeal);

void DeckUnshuffled(benchmark::State& state) {
    for (auto _ : state) {
        Deck deck("", false);
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(DeckUnshuffled);

// A mix of hands, the first cards of shuffled decks.
std::vector<Score> hands(int communityCards) {
    std::vector<Score> scores;
    for (std::size_t i = 0; i < samples; ++i) {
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

// The steps of a deal beyond its random work. Arguments: seats, community
// cards (3: playTheFlop, 5: play).
#define DEAL_ARGS Args({2, 3})->Args({5, 3})->Args({2, 5})->Args({5, 5})

std::size_t communityOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(1)); }

// Orders of shuffled decks, drawn before a benchmark runs.
std::vector<DeckOrder> shuffledOrders() {
    std::vector<DeckOrder> orders;
    for (std::size_t i = 0; i < samples; ++i) orders.push_back(deckOrder({}, true));
    return orders;
}

// Tables that have just played a deal each, from these orders.
std::vector<Game> dealtTables(const benchmark::State& state, const std::vector<DeckOrder>& orders) {
    std::vector<Game> tables;
    for (const auto& order : orders) {
        tables.emplace_back(static_cast<std::int32_t>(state.range(0)));
        dealFromOrder(tables.back(), order, communityOf(state));
    }
    return tables;
}

// The positions of a seat's hand in a deal of that order: its two hole
// cards, then the community cards.
std::array<DeckPosition, deckSize> handOf(const DeckOrder& order, std::size_t seats, std::size_t seat,
                                          std::size_t community) {
    std::array<DeckPosition, deckSize> hand{};
    hand[0] = order[2 * seat];
    hand[1] = order[2 * seat + 1];
    std::copy_n(order.begin() + static_cast<std::ptrdiff_t>(2 * seats), community, hand.begin() + 2);
    return hand;
}

// `step` on a table that has just played the deal of one order, and on the
// deal's order, for the orders in turn.
template <typename Step>
void onDealtTables(benchmark::State& state, Step step) {
    const auto orders = shuffledOrders();
    auto tables = dealtTables(state, orders);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t table = next % samples;
        const std::size_t lap = next / samples + 1;
        ++next;
        // Another order's cards over the ones the table holds, as in a run of
        // deals.
        step(tables[table], orders[(table + lap) % samples]);
        benchmark::DoNotOptimize(tables[table].deck.cards.data());
    }
}

// Everything a deal does beyond the order of its deck: the cards written
// into the table, its players, the winner record and the deck, every hand
// judged, and the deal counted.
void BeyondTheOrder(benchmark::State& state) {
    onDealtTables(state, [&](Game& game, const DeckOrder& order) { dealFromOrder(game, order, communityOf(state)); });
}
BENCHMARK(BeyondTheOrder)->DEAL_ARGS;

// The cards of every player and its Score, as a deal writes them.
void PlayerCards(benchmark::State& state) {
    const std::size_t community = communityOf(state);
    onDealtTables(state, [&](Game& game, const DeckOrder& order) {
        const std::size_t seats = game.players.size();
        for (std::size_t seat = 0; seat < seats; ++seat) {
            holdDeal(game.players[seat], handOf(order, seats, seat, community).data(), community);
        }
    });
}
BENCHMARK(PlayerCards)->DEAL_ARGS;

// The deck's remainder written back.
void DeckRemainder(benchmark::State& state) {
    const std::size_t community = communityOf(state);
    onDealtTables(state, [&](Game& game, const DeckOrder& order) {
        fillDeck(game.deck, order, 2 * game.players.size() + community);
    });
}
BENCHMARK(DeckRemainder)->DEAL_ARGS;

// Every player's hand judged, as a deal judges it: from the positions of
// the cards dealt.
void Evaluation(benchmark::State& state) {
    const std::size_t community = communityOf(state);
    onDealtTables(state, [&](Game& game, const DeckOrder& order) {
        const std::size_t seats = game.players.size();
        for (std::size_t seat = 0; seat < seats; ++seat) {
            judgeDeckHand(game.players[seat].score, handOf(order, seats, seat, community).data(), 2 + community);
        }
    });
}
BENCHMARK(Evaluation)->DEAL_ARGS;

// A player copied into the winner record, as every deal does once.
void WinnerCopy(benchmark::State& state) {
    onDealtTables(
        state, [&](Game& game, const DeckOrder& order) { game.winner = game.players[order[0] % game.players.size()]; });
}
BENCHMARK(WinnerCopy)->DEAL_ARGS;

// A whole deal.
void GameDeal(benchmark::State& state) {
    Game game(static_cast<std::int32_t>(state.range(0)));
    const bool fullDeal = communityOf(state) == 5;
    for (auto _ : state) {
        fullDeal ? game.play("") : game.playTheFlop("");
        benchmark::DoNotOptimize(game.winner.score.points);
    }
}
BENCHMARK(GameDeal)->DEAL_ARGS;

void Simulate3000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(simulate("S6,DA", 3000, 2, true));
}
BENCHMARK(Simulate3000)->Unit(benchmark::kMillisecond);

// The console report, then every benchmark's time per iteration as a ratio
// to the floor's and the limit's (Simulate3000 per deal), and the breakdown
// of each kind of deal into its steps.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    // The median of a benchmark's repetitions, or its only run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (const auto seconds = keptSeconds(run)) {
                micros_[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    *seconds * 1e6;
            }
        }
    }

    // Only what ran is reported: a step that a filter left out is neither
    // printed nor taken into a sum.
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (micros_.empty()) return;
        const auto floor = at("Floor");
        const auto limit = at("Limit");
        std::cout << "\nPer iteration in microseconds";
        if (floor) std::cout << ", as a ratio to the floor (" << *floor << ")";
        if (limit) std::cout << ", as a ratio to the limit (" << *limit << ")";
        std::cout << ":" << std::endl;
        for (const auto& [name, micros] : micros_) {
            const double perDeal = name == "Simulate3000" ? micros / 3000 : micros;
            std::cout << "  " << std::left << std::setw(34) << name << std::right << std::fixed << std::setprecision(3)
                      << std::setw(9) << perDeal;
            if (floor) std::cout << std::setw(8) << perDeal / *floor;
            if (limit) std::cout << std::setw(8) << perDeal / *limit;
            std::cout << std::defaultfloat << std::endl;
        }
        breakdown();
    }

private:
    std::optional<double> at(const std::string& name) const {
        const auto found = micros_.find(name);
        if (found == micros_.end()) return std::nullopt;
        return found->second;
    }

    // The limit's steps that ran, named.
    void limitSteps() const {
        const auto device = at("RandomDeviceBuilt");
        const auto draw = at("RandomDeviceDraw");
        const auto seeding = at("Seeding");
        const auto seedingAndShuffle = at("SeedingAndShuffle");
        const auto limit = at("Limit");
        const auto order = at("ShuffledOrder");
        std::vector<std::string> steps;
        const auto step = [&](const std::string& name, double micros) {
            std::ostringstream text;
            text << name << " " << micros;
            steps.push_back(text.str());
        };
        if (device) step("device", *device);
        if (draw) step("draw", *draw);
        if (seeding) step("seeding", *seeding);
        if (seeding && seedingAndShuffle) step("shuffle", *seedingAndShuffle - *seeding);
        if (limit) step("in all", *limit);
        if (!steps.empty()) {
            std::cout << "\nThe limit:";
            for (std::size_t i = 0; i < steps.size(); ++i) std::cout << (i == 0 ? " " : ", ") << steps[i];
            std::cout << "." << std::endl;
        }
        if (order) std::cout << "The engine's shuffled order: " << *order << "." << std::endl;
    }

    // Each step of a deal in microseconds: beyond the order of its deck,
    // measured on its own, and the whole deal against the shuffled order
    // (the device, its draw, seeding and shuffle). A kind of deal is shown
    // when all its steps ran.
    void breakdown() const {
        limitSteps();
        const auto order = at("ShuffledOrder");
        bool header = false;
        for (const auto* kind : {"2/3", "5/3", "2/5", "5/5"}) {
            const std::string args = kind;
            const auto cards = at("PlayerCards/" + args);
            const auto remainder = at("DeckRemainder/" + args);
            const auto evaluation = at("Evaluation/" + args);
            const auto winner = at("WinnerCopy/" + args);
            const auto beyond = at("BeyondTheOrder/" + args);
            const auto whole = at("GameDeal/" + args);
            if (!cards || !remainder || !evaluation || !winner || !beyond || !whole || !order) continue;
            if (!header) {
                std::cout << "\nA deal step by step, in microseconds:" << std::endl;
                std::cout << "  deal                  assign  remain  evalua  winner    rest  beyond   whole  -order"
                          << std::endl;
                header = true;
            }
            const std::string name = std::string(args[2] == '3' ? "playTheFlop" : "play") + ", " + args[0] + " seats";
            std::cout << "  " << std::left << std::setw(20) << name << std::right << std::fixed << std::setprecision(3);
            for (const double step :
                 {*cards, *remainder, *evaluation, *winner, *beyond - *cards - *remainder - *evaluation - *winner,
                  *beyond, *whole, *whole - *order}) {
                std::cout << std::setw(8) << step;
            }
            std::cout << std::defaultfloat << std::endl;
        }
        const auto deck = at("DeckUnshuffled");
        const auto pair = at("PairDeal");
        if (deck && pair) {
            std::cout << "  twinodds' deal beyond the order: the deck built " << *deck << ", two cards dealt "
                      << *pair - *deck << ", " << *pair << " in all" << std::endl;
        }
    }

    std::map<std::string, double> micros_;
};

}  // namespace

// Unless told otherwise, every benchmark runs five times briefly and the
// ratios use the medians: one disturbed run on a shared machine does not
// move them.
int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    std::string minTime = "--benchmark_min_time=0.1";
    const auto given = [&](const std::string& option) {
        return std::any_of(arguments.begin(), arguments.end(), [&](const char* argument) {
            return std::string(argument).rfind(option.substr(0, option.find('=')), 0) == 0;
        });
    };
    for (auto* option : {&repetitions, &aggregatesOnly, &minTime}) {
        if (!given(*option)) arguments.push_back(option->data());
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
