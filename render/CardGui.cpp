/*
 * Builds card pictures as plain text: one card is drawn as a block of lines, and a row of cards is
 * made by drawing each block and joining their lines of equal number.
 */
#include "CardGui.hpp"

#include <sstream>

std::string CardGui::renderCard(std::string code) {
    const Card card(std::move(code));
    // "10" is the only two-character value; it takes the place of a filler.
    const bool wide = card.value == "10";
    // Keeps every line nine columns wide: the bottom is 1 + 5 + 1 + 1 + 1 for "Q" and 1 + 5 + 0 +
    // 2 + 1 for "10".
    const std::string gap = wide ? "" : " ";
    const std::string filler = wide ? "" : "_";
    std::string picture;
    picture += "________ \n";
    picture += "|" + card.value + gap + "     |\n";
    for (int i = 0; i < 3; ++i) picture += "|   " + card.kind + "   |\n";
    picture += "|_____" + filler + card.value + "|\n";
    return picture;
}

std::string CardGui::getLine(std::string text, std::int32_t n) {
    std::istringstream lines(std::move(text));
    std::string line;
    for (std::int32_t i = 0; i < n; ++i) {
        // For n = 0 the loop never runs and the empty line is returned.
        if (!std::getline(lines, line)) return "";
    }
    return line;
}

std::string CardGui::renderCards(std::vector<Card> cards) {
    std::vector<std::string> pictures;
    pictures.reserve(cards.size());
    for (const auto& card : cards) pictures.push_back(renderCard(card.code));
    std::string row;
    for (std::int32_t line = 0; line <= 6; ++line) {
        for (const auto& picture : pictures) row += getLine(picture, line) + "   ";
        row += "\n";
    }
    return row;
}
