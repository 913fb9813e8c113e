#pragma once

// Reads what a program wrote to its console from the front: lines, prompts,
// runs of line ends and the card rows the renderer draws.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "Card.hpp"

// A mismatch between the output and the expected screen layout.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a program's output from the front; every mismatch throws a
// LayoutError that names the output line and shows the text there.
class ScreenReader {
public:
    explicit ScreenReader(std::string text) : text_(std::move(text)) {}

    bool atEnd() const { return at_ == text_.size(); }

    // The next whole line, without its line end.
    std::string line();
    void expectLine(const std::string& expected);

    // Consumes the text when the output goes on with it.
    bool skip(const std::string& text);
    // The same for text that must come, such as a prompt.
    void expect(const std::string& text);

    // Consumes a run of line ends and returns its length.
    int lineEnds();

    [[noreturn]] void fail(const std::string& expected) const;

private:
    std::string text_;
    std::size_t at_ = 0;
    int lineNumber_ = 0;
};

// Reads a card row of `count` cards, each of its seven lines exactly as the
// renderer draws the cards found, and returns the cards. The row's first
// line may carry text before the row's spaces (a status line); it is
// stored in `before`.
std::vector<Card> readRow(ScreenReader& screen, std::size_t count, std::string& before);

// A card row that stands on lines of its own.
std::vector<Card> readRow(ScreenReader& screen, std::size_t count);

// Fails the test when a card stands in more than one place among the rows
// of one screen (or one deal).
void expectDistinctCards(const std::vector<std::vector<Card>>& rows);
