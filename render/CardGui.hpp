#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card.hpp"

// Draws cards as ASCII pictures for the console. Every operation returns the
// text; nothing is written.
class CardGui {
public:
    // The six-line, nine-column picture of one card, each line ended by '\n'.
    std::string renderCard(std::string code);
    // Line n of the text, counted from 1, without its line end; empty for
    // n < 1 and for n past the last line.
    std::string getLine(std::string text, std::int32_t n);
    // Seven lines: line 0 of every picture (empty) and then lines 1 to 6, side
    // by side, each picture followed by three spaces.
    std::string renderCards(std::vector<Card> cards);
};
