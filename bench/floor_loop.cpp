// floor_loop N: the floor's random work for N shuffled decks, as a process.
#include <cstdlib>
#include <iostream>

#include "floor.hpp"

int main(int argc, char** argv) {
    const long decks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    unsigned sum = 0;
    for (long i = 0; i < decks; ++i) sum += floorDeal();
    std::cout << sum % 10 << std::endl;
    return 0;
}
