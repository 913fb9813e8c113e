#pragma once

#include <cstdint>
#include <istream>
#include <optional>

#include "Game.hpp"
#include "Player.hpp"

namespace lib {

// The chip games: a table of three, the user in the last seat. Each deal is
// played to the flop before the user names a raise; the raise is won when the
// user's seat is the deal's winner and lost otherwise.

// Clears the terminal by scrolling: 100 line ends, each flushed.
void cls();

// Reads the raise typed at the prompt. Blank lines before it are skipped;
// whatever follows the number on its line is left in the stream. An entry
// that is not a whole number in the 32-bit range gives 0 (the default raise)
// and leaves the stream readable again, so that the next line read discards
// the rest of that line. Empty when input ended before any entry.
std::optional<std::int32_t> readRaise(std::istream& in);

// The raise a deal uses: an entry of 0 means 20.
std::int32_t raiseFor(std::int32_t entry);

// The chips after a deal: the raise added when won, taken away when lost.
// The result stays within the 32-bit range, at its limit where it would pass
// it.
std::int32_t chipsAfter(std::int32_t chips, std::int32_t raise, bool won);

// Whether the deal's winner record is the user's seat. Ties go to the later
// seat, so the user in the last seat wins every tie for the best hand.
bool userWon(const Game& game, const Player& snapshot);

// What sets the two chip games apart.
struct ChipGameScreens {
    bool flopBeforeRaise;       // the flop is shown before the user raises
    bool emptyLineAfterWinner;  // an empty line follows the winner line
};

// Deals until standard input ends, then returns the exit status (0).
int playChipGame(const ChipGameScreens& screens);

}  // namespace lib
