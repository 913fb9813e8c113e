#include "lib/CardListNote.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "CardList.hpp"
#include "console/Printable.hpp"

namespace lib {

namespace {

constexpr std::size_t shownPieces = 5;
constexpr std::size_t shownCharacters = 20;

// The piece as the user can read it on a terminal.
std::string quoted(std::string_view piece) {
    std::string text(1, '"');
    text += console::printable(piece.substr(0, shownCharacters), false, "\"\\");
    text += '"';
    if (piece.size() > shownCharacters) text += "...";
    return text;
}

}  // namespace

std::string ignoredPiecesNote(const std::string& cardList) {
    // Only what the note shows is kept, so that a line of any length needs
    // no more: the first pieces, and a count of the others.
    std::array<std::string_view, shownPieces> shown;
    std::size_t shownCount = 0;
    std::size_t more = 0;
    forEachCardListPiece(cardList, [&](std::string_view piece) {
        if (piece.empty() || isCardCode(piece)) return;
        const auto shownEnd = shown.cbegin() + static_cast<std::ptrdiff_t>(shownCount);
        if (std::find(shown.cbegin(), shownEnd, piece) != shownEnd) return;
        if (shownCount < shownPieces) {
            shown[shownCount++] = piece;
        } else {
            ++more;
        }
    });
    if (shownCount == 0) return "";

    std::string note = "ignored ";
    for (std::size_t i = 0; i < shownCount; ++i) note += (i == 0 ? "" : ", ") + quoted(shown[i]);
    if (more > 0) note += " and " + std::to_string(more) + " more";
    return note + ": not card codes (a kind C, D, S or H, then 2-10, J, Q, K or A, e.g. S6,DA)";
}

std::string repeatedCodesNote(const std::string& cardList) {
    // At most the 52 codes are kept, each once.
    std::unordered_set<std::string_view> seen;
    std::unordered_set<std::string_view> named;
    std::vector<std::string_view> repeated;
    forEachCardListPiece(cardList, [&](std::string_view piece) {
        if (!isCardCode(piece) || seen.insert(piece).second) return;
        if (named.insert(piece).second) repeated.push_back(piece);
    });
    if (repeated.empty()) return "";
    std::string note = "listed more than once: ";
    for (std::size_t i = 0; i < repeated.size(); ++i) note += (i == 0 ? "" : ", ") + std::string(repeated[i]);
    return note + " (each card is dealt once, where its last mention puts it)";
}

}  // namespace lib
