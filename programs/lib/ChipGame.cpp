/*
 * Runs a chip game in the terminal as an endless loop of deals that stops when input ends. Each
 * round deals to the flop, shows the last seat's cards and reads a raise, which then passes
 * through the default and the win test into a new chip count. The outcome is fixed before the
 * prompt, so the raise changes only the chips.
 */
#include "lib/ChipGame.hpp"

#include <iostream>
#include <limits>
#include <string>

#include "CardGui.hpp"
#include "console/Console.hpp"

namespace lib {

using console::endAtPrompt;
using console::writeLines;

namespace {

constexpr std::int32_t defaultRaise = 20;
constexpr int players = 3;

void writeStatus(const Player& player) {
    std::cout << player.name << " Chips: " << player.chips << " Wins: " << player.wins;
}

}  // namespace

void cls() {
    for (int line = 0; line < 100; ++line) std::cout << std::endl;
}

std::optional<std::int32_t> readRaise(std::istream& in) {
    // Blank lines are no entry: the prompt keeps waiting.
    in >> std::ws;
    // Skipping blanks up to the end of input sets only the end flag, so testing the stream alone
    // would miss it.
    if (!in || in.eof()) return std::nullopt;
    std::int32_t entry = 0;
    if (in >> entry) return entry;
    if (in.bad()) return std::nullopt;
    // Something was typed, but not a whole number in range.
    in.clear();
    // Both "abc" and 99999999999 end up here as 0, which raiseFor turns into 20.
    return 0;
}

std::int32_t raiseFor(std::int32_t entry) { return entry == 0 ? defaultRaise : entry; }

std::int32_t chipsAfter(std::int32_t chips, std::int32_t raise, bool won) {
    // The sum is done in 64 bits because negating the lowest 32-bit raise, or adding to a nearly
    // full count, would overflow: 2147483640 plus a won 20 is cut to 2147483647.
    const std::int64_t change = won ? std::int64_t{raise} : -std::int64_t{raise};
    const std::int64_t result = std::int64_t{chips} + change;
    if (result > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (result < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(result);
}

// Seats are told apart by name alone, so the names at the table must differ.
bool userWon(const Game& game, const Player& snapshot) { return game.winner.name == snapshot.name; }

int playChipGame(const ChipGameScreens& screens) {
    Game game(players);
    CardGui gui;
    std::string discarded;
    while (true) {
        cls();
        // The deal is settled before the user is asked anything.
        game.playTheFlop("");
        const Player snapshot = game.players.back();

        writeStatus(snapshot);
        if (screens.flopBeforeRaise) writeLines(gui.renderCards(game.communityCards));
        writeLines(gui.renderCards(snapshot.cards));
        std::cout << std::endl;
        std::cout << "Raise amount: " << std::flush;
        const auto entry = readRaise(std::cin);
        if (!entry) return endAtPrompt();

        // A reference, since the new count must reach the game's own player; the snapshot is a
        // copy.
        Player& user = game.players.back();
        user.chips = chipsAfter(user.chips, raiseFor(*entry), userWon(game, snapshot));

        cls();
        writeStatus(user);
        writeLines(gui.renderCards(game.communityCards));
        writeLines(gui.renderCards(game.winner.cards));
        std::cout << std::endl;
        std::cout << game.winner.name << ": " << game.winner.score.handName << std::endl;
        if (screens.emptyLineAfterWinner) std::cout << std::endl;

        // The rest of the raise's line, then the Enter that asks for the next deal.
        if (!std::getline(std::cin, discarded)) return 0;
        if (!std::getline(std::cin, discarded)) return 0;
    }
}

}  // namespace lib
