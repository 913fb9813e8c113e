// limit_loop N: the least random work of N shuffled decks, as a process.
#include <cstdlib>
#include <iostream>

#include "limit.hpp"

int main(int argc, char** argv) {
    const long decks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    unsigned sum = 0;
    for (long i = 0; i < decks; ++i) sum += limitDeal();
    std::cout << sum % 10 << std::endl;
    return 0;
}
