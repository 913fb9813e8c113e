// limit_loop N: the least random work of N shuffled decks, as a process.
#include "deck_loop.hpp"
#include "limit.hpp"

int main(int argc, char** argv) { return runDecks(argc, argv, limitDeal); }
