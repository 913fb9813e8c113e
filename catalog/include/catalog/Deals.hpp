#pragma once

#include <array>

#include "catalog/Programs.hpp"

// How much each program deals, and which two-card starts the start
// programs take: the numbers the programs run with and the exact values
// are computed for.
namespace catalog {

// wintally: full deals, then flop deals, this many each; handcensus: full
// deals. Two players each.
inline constexpr int tallyDeals = 100000;
inline constexpr int tallyPlayers = 2;

// twinodds: each of its three batches is the mean of this many trials.
inline constexpr int pairTrials = 1000;
// The least card numbers of the three batches' pairs: any pair, a pair of
// J, Q, K or A, a pair of aces.
inline constexpr int anyPairLeast = 2;
inline constexpr int highPairLeast = 11;
inline constexpr int acePairLeast = 14;

// duotally, duowinners, duoworth: the flop deals of each start against one
// opponent, and those its percentage counts (it lags one deal).
inline constexpr int startDeals = 1000;
inline constexpr int startCountedDeals = startDeals - 1;

// main: the deals of each card list, at each of its tables (two, three and
// five players), and those its percentage counts.
inline constexpr int mainDeals = 3000;
inline constexpr int mainCountedDeals = mainDeals - 1;
inline constexpr std::array<int, 3> mainPlayers{2, 3, 5};

// wagerquiz: the deals its judge of a bet takes, heads-up.
inline constexpr int wagerquizDeals = 2000;

// The starts a start program takes: a first card of an outer deck with a
// second of an inner deck.
enum class Starts {
    None,              // not a start program
    BlackWithRed,      // a C or S card with a D or H card: 676 starts
    EveryOrderedPair,  // every card with every other card: 2652 starts
};

constexpr Starts startsOf(Program program) {
    switch (program) {
        case Program::Duotally:
        case Program::Duowinners: return Starts::BlackWithRed;
        case Program::Duoworth: return Starts::EveryOrderedPair;
        default: return Starts::None;
    }
}

// Whether the first card, of kind letter `kind` (C, D, S or H), is taken.
constexpr bool takesFirst(Starts starts, char kind) {
    switch (starts) {
        case Starts::BlackWithRed: return kind == 'C' || kind == 'S';
        case Starts::EveryOrderedPair: return true;
        case Starts::None: break;
    }
    return false;
}

// Whether the second card is taken after the first, each given by its kind
// letter and number (2 to 14).
constexpr bool takesSecond(Starts starts, char firstKind, int firstNumber, char secondKind, int secondNumber) {
    switch (starts) {
        case Starts::BlackWithRed: return secondKind == 'D' || secondKind == 'H';
        case Starts::EveryOrderedPair: return !(firstKind == secondKind && firstNumber == secondNumber);
        case Starts::None: break;
    }
    return false;
}

// duoworth judges the rule "both cards 7 or higher": a start of two card
// numbers is high when both are at least this.
inline constexpr int highStartLeast = 7;
constexpr bool isHighStart(int firstNumber, int secondNumber) {
    return firstNumber >= highStartLeast && secondNumber >= highStartLeast;
}

}  // namespace catalog
