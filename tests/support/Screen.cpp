/*
 * Takes a program's console output apart from the front and checks it against the screen layout a
 * test expects. ScreenReader holds one position that each successful read moves forward, and a
 * mismatch throws through fail(), so nothing after it is read. readRow takes seven lines from that
 * reader, decodes the cards in them and compares the result with a fresh drawing by CardGui.
 */
#include "Screen.hpp"

#include <gtest/gtest.h>

#include <set>

#include "CardGui.hpp"
#include "Cards.hpp"
#include "Process.hpp"

std::string ScreenReader::line() {
    // Text left without a line end is a mismatch here, not a last line; a prompt that ends the
    // output has to be read with skip() or expect().
    const auto end = text_.find('\n', at_);
    if (end == std::string::npos) fail("a whole line");
    std::string result = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++lineNumber_;
    return result;
}

void ScreenReader::expectLine(const std::string& expected) {
    const std::string actual = line();
    if (actual != expected) fail("the line \"" + expected + "\", found \"" + actual + "\"");
}

bool ScreenReader::skip(const std::string& text) {
    if (text_.compare(at_, text.size(), text) != 0) return false;
    at_ += text.size();
    return true;
}

void ScreenReader::expect(const std::string& text) {
    if (!skip(text)) fail('"' + text + '"');
}

int ScreenReader::lineEnds() {
    int count = 0;
    while (at_ < text_.size() && text_[at_] == '\n') {
        ++at_;
        ++lineNumber_;
        ++count;
    }
    return count;
}

void ScreenReader::fail(const std::string& expected) const {
    // at_ never passes the end of the text, so substr() cannot throw and shows nothing at the end.
    throw LayoutError("output line " + std::to_string(lineNumber_ + 1) + ": expected " + expected +
                      "; output there: \"" + text_.substr(at_, 60) + "\"");
}

std::vector<Card> readRow(ScreenReader& screen, std::size_t count, std::string& before) {
    std::vector<std::string> lines;
    for (int i = 0; i < 7; ++i) lines.push_back(screen.line());
    const std::string spaces(3 * count, ' ');
    // The size is compared first because the subtraction is unsigned and would wrap. Three cards
    // need nine spaces; whatever stands left of them, further spaces too, goes to `before`.
    if (lines[0].size() < spaces.size() ||
        lines[0].compare(lines[0].size() - spaces.size(), spaces.size(), spaces) != 0) {
        screen.fail(std::to_string(count * 3) + " spaces ending the row's first line");
    }
    before = lines[0].substr(0, lines[0].size() - spaces.size());
    std::vector<Card> cards;
    for (std::size_t card = 0; card < count; ++card) {
        const std::size_t column = 12 * card;
        if (lines[2].size() < column + 9 || lines[3].size() < column + 9) {
            screen.fail("a card in column " + std::to_string(card + 1));
        }
        // Each picture is 12 columns wide. A '0' in its column 2 means a value of two characters,
        // so the kind "H" and the value "10" make "H10".
        const std::string value = lines[2].substr(column + 1, lines[2][column + 2] == '0' ? 2 : 1);
        const std::string code = lines[3].substr(column + 4, 1) + value;
        if (!isCardCode(code)) screen.fail("a card picture, found \"" + code + "\"");
        cards.emplace_back(code);
    }
    // Every picture line exactly as the renderer draws these cards.
    const auto expected = splitLines(CardGui().renderCards(cards));
    for (std::size_t i = 1; i < 7; ++i) {
        if (lines[i] != expected[i]) screen.fail("row line " + std::to_string(i) + " \"" + expected[i] + "\"");
    }
    return cards;
}

std::vector<Card> readRow(ScreenReader& screen, std::size_t count) {
    std::string before;
    auto cards = readRow(screen, count, before);
    if (!before.empty()) screen.fail("a row of nothing but spaces, found \"" + before + "\"");
    return cards;
}

void expectDistinctCards(const std::vector<std::vector<Card>>& rows) {
    std::set<std::string> all;
    std::size_t count = 0;
    for (const auto& row : rows) {
        for (const auto& card : row) all.insert(card.code);
        count += row.size();
    }
    // Five cards with one of them repeated give 4 against 5.
    EXPECT_EQ(all.size(), count) << "a card appears twice";
}
