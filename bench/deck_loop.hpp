#pragma once

#include <cstdlib>
#include <iostream>

// The body of floor_loop and limit_loop: `deal` for each of N decks (the
// first argument, 100000 without one), then one digit of what the deals
// returned, so that nothing can be optimised away.
template <typename Deal>
int runDecks(int argc, char** argv, Deal deal) {
    const long decks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    unsigned sum = 0;
    for (long i = 0; i < decks; ++i) sum += deal();
    std::cout << sum % 10 << std::endl;
    return 0;
}
