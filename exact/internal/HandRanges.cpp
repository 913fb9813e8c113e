#include "HandRanges.hpp"

#include <algorithm>
#include <set>

namespace exact::internal {

namespace {

constexpr std::string_view rankLetters = "23456789TJQKA";
constexpr std::string_view suitLetters = "cdsh";  // in the kinds' order C, D, S, H
constexpr std::string_view kindLetters = "CDSH";

// The number's place 0 (the 2) to 12 (the ace) of a value as the programs
// write it ("10", "J") or as a rank ("T"), taken from the front of the
// text; -1 when there is none.
int valueAt(std::string_view text, std::size_t& at) {
    if (text.substr(at, 2) == "10") {
        at += 2;
        return 8;
    }
    if (at >= text.size()) return -1;
    const std::size_t rank = rankLetters.find(text[at]);
    if (rank == std::string_view::npos) return -1;
    ++at;
    return static_cast<int>(rank);
}

bool isSeparator(char c) { return c == ',' || c == ' '; }

}  // namespace

CardsRead readCards(std::string_view text) {
    CardsRead read;
    for (std::size_t at = 0; at < text.size();) {
        if (isSeparator(text[at])) {
            ++at;
            continue;
        }
        const std::size_t from = at;
        const std::size_t kind = kindLetters.find(text[at]);
        int number = -1;
        std::size_t suit = std::string_view::npos;
        if (kind != std::string_view::npos) {
            ++at;
            number = valueAt(text, at);
            suit = kind;
        } else {
            number = valueAt(text, at);
            if (number >= 0 && at < text.size()) {
                suit = suitLetters.find(static_cast<char>(text[at] | 0x20));
                ++at;
            }
        }
        if (number < 0 || suit == std::string_view::npos) {
            std::size_t end = from;
            while (end < text.size() && !isSeparator(text[end])) ++end;
            read.error = "no card: " + std::string(text.substr(from, end - from));
            return read;
        }
        read.cards.push_back(static_cast<int>(suit) * numbersPerKind + number);
    }
    return read;
}

std::string cardName(int card) {
    return std::string{rankLetters[static_cast<std::size_t>(card % numbersPerKind)],
                       suitLetters[static_cast<std::size_t>(card / numbersPerKind)]};
}

namespace {

// The pairs of one class item: "AKs", "AKo", "AK", "TT", each with a
// trailing + for the higher classes of its kind; false when it is none.
bool addClass(std::string_view item, std::set<std::pair<int, int>>& pairs) {
    const bool plus = item.ends_with('+');
    if (plus) item.remove_suffix(1);
    if (item.size() < 2 || item.size() > 3) return false;
    const std::size_t first = rankLetters.find(item[0]);
    const std::size_t second = rankLetters.find(item[1]);
    if (first == std::string_view::npos || second == std::string_view::npos) return false;
    const char shape = item.size() == 3 ? item[2] : ' ';
    if (shape != ' ' && shape != 's' && shape != 'o') return false;
    int high = static_cast<int>(std::max(first, second));
    int low = static_cast<int>(std::min(first, second));
    if (high == low && shape != ' ') return false;
    // TT+ climbs both ranks to AA; A2s+ climbs the lower rank to just below
    // the higher one.
    const int lastLow = !plus ? low : high == low ? 12 : high - 1;
    for (; low <= lastLow; ++low) {
        if (high == low || (plus && first == second)) high = low;
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                const int x = a * numbersPerKind + high;
                const int y = b * numbersPerKind + low;
                if (x == y || (high == low && b <= a)) continue;
                if ((shape == 's' && a != b) || (shape == 'o' && a == b)) continue;
                pairs.insert({std::min(x, y), std::max(x, y)});
            }
        }
    }
    return true;
}

}  // namespace

RangeRead readRange(std::string_view text) {
    RangeRead read;
    read.range.text = std::string(text);
    if (text == "random") {
        read.range.random = true;
        for (int a = 0; a < deckSize; ++a) {
            for (int b = a + 1; b < deckSize; ++b) read.range.pairs.emplace_back(a, b);
        }
        return read;
    }
    std::set<std::pair<int, int>> pairs;
    const CardsRead cards = readCards(text);
    if (cards.error.empty() && cards.cards.size() == 2) {
        if (cards.cards[0] == cards.cards[1]) {
            read.error = "a hand is two different cards: " + std::string(text);
            return read;
        }
        pairs.insert({std::min(cards.cards[0], cards.cards[1]), std::max(cards.cards[0], cards.cards[1])});
    } else {
        // A list of classes, and of pairs of cards written as rank and suit.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(',', start), text.size());
            const std::string_view item = text.substr(start, end - start);
            const CardsRead pair = readCards(item);
            if (pair.error.empty() && pair.cards.size() == 2 && pair.cards[0] != pair.cards[1]) {
                pairs.insert({std::min(pair.cards[0], pair.cards[1]), std::max(pair.cards[0], pair.cards[1])});
            } else if (!addClass(item, pairs)) {
                // Cards that make no list of pairs: a hand of other than two.
                read.error = cards.error.empty()
                                 ? "a hand is two different cards: " + std::string(text)
                                 : "no hand, class or range: " + std::string(item.empty() ? text : item);
                return read;
            }
            start = end + 1;
        }
    }
    read.range.pairs.assign(pairs.begin(), pairs.end());
    return read;
}

}  // namespace exact::internal
