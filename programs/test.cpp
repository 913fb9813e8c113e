// Shows the card pictures: the queen of C on its own, then a row of seven
// cards with the one two-character value, 10, among them.
#include <vector>

#include "CardGui.hpp"
#include "Console.hpp"

int main() {
    CardGui gui;
    writeLines(gui.renderCard("CQ"));
    const std::vector<Card> row = {Card("C2"), Card("D5"), Card("S3"), Card("H10"), Card("H3"), Card("D2"), Card("C3")};
    writeLines(gui.renderCards(row));
    return 0;
}
