/*
 * Simulates each two-card start that a StartProgram's rules take, prints it as it is finished, and
 * ends with the mean win percentage and, for a judging program, the counts of correct and
 * incorrect starts. The rules and the printing are reached through plain function pointers, so one
 * loop serves every program. The second half supplies such functions: thin templates that pass a
 * card's kind and number on to the catalog's rules, which therefore decide alone which starts
 * exist.
 */
#include "lib/StartStatistics.hpp"

#include <cstdint>

#include "CardList.hpp"
#include "Deck.hpp"
#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "console/Progress.hpp"
#include "simulate.hpp"

namespace lib {

using console::Progress;
using console::ResultFile;

namespace {

constexpr std::int32_t dealsPerStart = catalog::startDeals;

// How many starts the program takes; the rules do not depend on the order.
std::int32_t startCount(const StartProgram& program) {
    // The cards are walked in place rather than drawn, so one deck serves both loops.
    const Deck deck("", false);
    std::int32_t count = 0;
    for (const auto& first : deck.cards) {
        if (!program.takesFirst(first)) continue;
        for (const auto& second : deck.cards) count += program.takesSecond(first, second) ? 1 : 0;
    }
    return count;
}

}  // namespace

int runStartStatistics(const StartProgram& program) {
    ResultFile results(program.info.name, program.info.resultFile);
    const std::int32_t starts = startCount(program);
    // The total has to equal the number of advance() calls below, one per start taken, which holds
    // because both loops ask the same two rules. Black with red gives 26 * 26 = 676 starts, every
    // ordered pair 52 * 51 = 2652.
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
        // Drawing uses a deck up, so each first card needs a new inner deck. It still contains the
        // first card, which the second-card rule has to refuse.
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

    // Every start is played over the same number of deals, so the plain mean weighs them rightly.
    const double average = total / combinations;
    results.line(catalog::lines::combinations, combinations, catalog::lines::averageScore, average,
                 catalog::lines::averageSuffix);
    if (program.isCorrect != nullptr)
        results.line(catalog::lines::correct, correct, catalog::lines::incorrect, incorrect);
    return results.close();
}

namespace {

using catalog::Starts;

char kindLetter(const Card& card) { return card.kind.empty() ? '\0' : card.kind[0]; }

// The starts are a template argument because a plain function pointer cannot carry a value along:
// each one yields its own function with the signature StartProgram expects.
template <Starts starts>
bool takesFirstCard(const Card& first) {
    return catalog::takesFirst(starts, kindLetter(first));
}

template <Starts starts>
bool takesSecondCard(const Card& first, const Card& second) {
    return catalog::takesSecond(starts, kindLetter(first), first.number, kindLetter(second), second.number);
}

}  // namespace

bool (*takesFirstOf(Starts starts))(const Card&) {
    switch (starts) {
        case Starts::BlackWithRed: return takesFirstCard<Starts::BlackWithRed>;
        case Starts::EveryOrderedPair: return takesFirstCard<Starts::EveryOrderedPair>;
        case Starts::None: break;
    }
    // None and any value outside the enumeration end here, so the caller never gets a null
    // pointer.
    return takesFirstCard<Starts::None>;
}

bool (*takesSecondOf(Starts starts))(const Card&, const Card&) {
    switch (starts) {
        case Starts::BlackWithRed: return takesSecondCard<Starts::BlackWithRed>;
        case Starts::EveryOrderedPair: return takesSecondCard<Starts::EveryOrderedPair>;
        case Starts::None: break;
    }
    return takesSecondCard<Starts::None>;
}

bool isClubOrSpade(const Card& first) { return takesFirstCard<Starts::BlackWithRed>(first); }

bool isDiamondOrHeart(const Card& first, const Card& second) {
    return takesSecondCard<Starts::BlackWithRed>(first, second);
}

bool isAnyCard(const Card& first) { return takesFirstCard<Starts::EveryOrderedPair>(first); }

bool isOtherCard(const Card& first, const Card& second) {
    return takesSecondCard<Starts::EveryOrderedPair>(first, second);
}

// Scores are already hundredths, so only the second is scaled up: a 2 followed by a 9 gives 0.02 +
// 0.09 * 100 = 9.02.
double startValue(const Card& first, const Card& second) { return first.score + second.score * 100; }

bool isHighStart(const Start& start) { return catalog::isHighStart(start.first.number, start.second.number); }

// A start with a card below 7 is not correct however often it wins, nor is a high one at exactly
// 50 percent.
bool isCorrectlyHigh(const Start& start) { return isHighStart(start) && start.winPercentage > 50; }

}  // namespace lib
