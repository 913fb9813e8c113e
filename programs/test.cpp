// Shows the card pictures: the queen of C on its own, then a row of seven
// cards with the one two-character value, 10, among them.
#include <vector>

#include "CardGui.hpp"
#include "catalog/Programs.hpp"
#include "console/Console.hpp"
#include "console/Program.hpp"

using console::ProgramInfo;
using console::runProgram;
using console::writeLines;

namespace {

constexpr ProgramInfo showcase{
    .name = catalog::nameOf(catalog::Program::Test),
    .summary = "Shows the card pictures: the queen of C, then a row of seven cards.",
    .reads = "nothing.",
    .resultFile = nullptr,
    .dialogue = false,
};

int run() {
    CardGui gui;
    writeLines(gui.renderCard("CQ"));
    const std::vector<Card> row = {Card("C2"), Card("D5"), Card("S3"), Card("H10"), Card("H3"), Card("D2"), Card("C3")};
    writeLines(gui.renderCards(row));
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return runProgram(showcase, argc, argv, run); }
