/*
 * Simulates the two-card starts that a program's rules accept and averages their win percentages.
 * A first pass over an unshuffled deck counts the starts, which gives the progress line its total;
 * the main pass then deals the same pairs in the program's order and simulates, judges and prints
 * each one. The small rule functions at the end fit the function pointers of StartProgram.
 */
#include "lib/StartStatistics.hpp"

#include <cstdint>

#include "CardList.hpp"
#include "Deck.hpp"
#include "console/Progress.hpp"
#include "simulate.hpp"

namespace lib {

using console::Progress;
using console::ResultFile;

namespace {

constexpr std::int32_t dealsPerStart = 1000;

// How many starts the program takes; the rules do not depend on the order.
std::int32_t startCount(const StartProgram& program) {
    const Deck deck("", false);
    std::int32_t count = 0;
    for (const auto& first : deck.cards) {
        if (!program.takesFirst(first)) continue;
        // The run asks the same rules again, so a rule must depend on its cards alone for this
        // count to match the starts simulated.
        for (const auto& second : deck.cards) count += program.takesSecond(first, second) ? 1 : 0;
    }
    return count;
}

}  // namespace

int runStartStatistics(const StartProgram& program) {
    ResultFile results(program.info.name, program.info.resultFile);
    const std::int32_t starts = startCount(program);
    Progress progress(std::to_string(starts) + " starts, " + std::to_string(dealsPerStart) + " flop deals each",
                      starts);
    Deck outer("", program.shuffled);
    std::int32_t combinations = 0;
    double total = 0;
    double correct = 0;
    double incorrect = 0;

    while (outer.cardCount != 0) {
        const Card first = outer.getCard();
        if (!program.takesFirst(first)) continue;
        // A fresh deck for each first card still holds that card, so takesSecond has to rule it
        // out. Where the rules accept both orders, C7,DK and DK,C7 are two starts.
        Deck inner("", program.shuffled);
        while (inner.cardCount != 0) {
            const Card second = inner.getCard();
            if (!program.takesSecond(first, second)) continue;
            const std::string cardList = cardListOf({first.code, second.code});
            const Start start{first, second, cardList, simulate(cardList, dealsPerStart, 2, true)};
            total += start.winPercentage;
            combinations += 1;
            if (program.isCorrect != nullptr) {
                if (program.isCorrect(start)) {
                    correct += 1;
                } else {
                    incorrect += 1;
                }
            }
            program.printStart(results, start);
            progress.advance();
        }
    }

    const double average = total / combinations;
    results.line("Combinations: ", combinations, " Average score: ", average, "%");
    if (program.isCorrect != nullptr) results.line("Correct: ", correct, " Incorrect: : ", incorrect);
    return results.close();
}

bool isClubOrSpade(const Card& first) { return first.kind == "C" || first.kind == "S"; }

bool isDiamondOrHeart(const Card&, const Card& second) { return second.kind == "D" || second.kind == "H"; }

bool isAnyCard(const Card&) { return true; }

bool isOtherCard(const Card& first, const Card& second) {
    // Kind and value must both match to exclude a card, so C7 with D7 is accepted.
    return !(second.kind == first.kind && second.value == first.value);
}

// Scores are numbers in hundredths: 0.07 + 0.13 * 100 keeps the first card in the fraction.
double startValue(const Card& first, const Card& second) { return first.score + second.score * 100; }

bool isHighStart(const Start& start) { return start.first.number >= 7 && start.second.number >= 7; }

bool isCorrectlyHigh(const Start& start) { return isHighStart(start) && start.winPercentage > 50; }

}  // namespace lib
