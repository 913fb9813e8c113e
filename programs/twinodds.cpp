// How easily a pair comes as one's first two cards: for any pair, a pair of
// J, Q, K or A, and a pair of aces, the mean of 100 / (deals needed) over
// 1000 trials, each deal from a freshly shuffled deck.
#include <iostream>

#include "Deck.hpp"
#include "Program.hpp"

// Deals two cards from fresh decks until they pair with at least the given
// card score; 100 divided by the number of deals that took.
double getPairPercentage(double threshold) {
    double deals = 0;
    while (true) {
        deals += 1;
        Deck deck("", true);
        const Card first = deck.getCard();
        const Card second = deck.getCard();
        if (first.score == second.score && first.score >= threshold) return 1 / deals * 100;
    }
}

double getPairBatchPercentage(double count, double threshold) {
    double done = 0;
    double sum = 0;
    while (count > done) {
        done += 1;
        sum += getPairPercentage(threshold);
    }
    return sum / done;
}

namespace {

constexpr ProgramInfo twinodds{
    .name = "twinodds",
    .summary = "How easily a pair comes as the first two cards: the mean of 100 / (deals until a\n"
               "pair) over 1000 trials, for any pair, a pair of J, Q, K or A, and a pair of aces.",
    .reads = "nothing.",
    .resultFile = nullptr,
    .dialogue = false,
};

int run() {
    constexpr double batchSize = 1000;
    std::cout << "Receiving pair as first hand statistics." << std::endl;
    const double anyPair = getPairBatchPercentage(batchSize, 0);
    std::cout << anyPair << "% chance of getting a random pair." << std::endl;
    const double highPair = getPairBatchPercentage(batchSize, 0.11);
    std::cout << highPair << "% chance of getting a (J,Q,K,A) pair." << std::endl;
    std::cout << anyPair - highPair << "% difference." << std::endl;
    const double acePair = getPairBatchPercentage(batchSize, 0.14);
    std::cout << acePair << "% chance of getting an Ace pair (or any specific pair)" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return runProgram(twinodds, argc, argv, run); }
