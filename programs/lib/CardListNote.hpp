#pragma once

#include <string>

namespace lib {

// The deck takes from a card list only the pieces that are exactly a card's
// code and ignores the rest without a word. This names the ignored pieces
// for the user: "ignored " followed by the first five distinct non-empty
// pieces that are no card code, quoted, cut to 20 characters and with
// unprintable bytes as \xNN; then "and N more", N counting every further
// such piece other than those five, a repeated one each time it comes; and
// the rule for a code. Empty when every non-empty piece is a card code.
std::string ignoredPiecesNote(const std::string& cardList);

// A card listed twice is still dealt once: a further mention only moves it
// to the top again. This names those cards for the user: "listed more than
// once: " and the codes listed again, in the order of their first repeat,
// then what that does. Empty when no code is listed twice.
std::string repeatedCodesNote(const std::string& cardList);

}  // namespace lib
