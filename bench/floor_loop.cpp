// floor_loop N: the floor's random work for N shuffled decks, as a process.
#include "deck_loop.hpp"
#include "floor.hpp"

int main(int argc, char** argv) { return runDecks(argc, argv, floorDeal); }
