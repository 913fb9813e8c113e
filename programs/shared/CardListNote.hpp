#pragma once

#include <string>

// The deck takes from a card list only the pieces that are exactly a card's
// code and ignores the rest without a word. This names the ignored pieces
// for the user: "ignored " followed by each distinct non-empty piece that is
// no card code, quoted, cut to 20 characters and with unprintable bytes as
// \xNN, at most five and then "and N more", and the rule for a code. Empty
// when every non-empty piece is a card code.
std::string ignoredPiecesNote(const std::string& cardList);
