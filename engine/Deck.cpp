#include "Deck.hpp"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "CardVector.hpp"
#include "LazyMersenneTwister.hpp"

namespace {

const std::vector<std::string>& standardKinds() {
    static const std::vector<std::string> kinds{"C", "D", "S", "H"};
    return kinds;
}

const std::vector<std::string>& standardValues() {
    static const std::vector<std::string> values{"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return values;
}

// The position of `code` in the unshuffled deck, or -1 when it is not
// exactly the code of a card.
int positionOf(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return -1;
    const auto kinds = std::string_view("CDSH");
    const auto kind = kinds.find(code[0]);
    if (kind == std::string_view::npos) return -1;
    const auto& values = standardValues();
    const auto value = code.substr(1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (value == values[i]) return static_cast<int>(kind * values.size() + i);
    }
    return -1;
}

}  // namespace

const std::vector<Card>& Deck::standardCards() {
    static const std::vector<Card> cards = [] {
        std::vector<Card> built;
        built.reserve(size);
        for (const auto& kind : standardKinds()) {
            for (const auto& value : standardValues()) built.emplace_back(kind + value);
        }
        return built;
    }();
    return cards;
}

std::vector<std::uint8_t> Deck::listedCards(const std::string& cardList) {
    // Moving each listed card to the top in turn leaves the cards ordered by
    // their last mention; finding that directly keeps long lists cheap.
    std::array<std::size_t, size> lastMention{};  // piece number + 1; 0: not listed
    std::size_t piece = 0;
    std::size_t begin = 0;
    while (begin < cardList.size()) {
        auto end = cardList.find(',', begin);
        if (end == std::string::npos) end = cardList.size();
        ++piece;
        const int position = positionOf(std::string_view(cardList).substr(begin, end - begin));
        if (position >= 0) lastMention[position] = piece;
        begin = end + 1;
    }
    std::vector<std::uint8_t> listed;
    for (int position = 0; position < size; ++position) {
        if (lastMention[position] != 0) listed.push_back(static_cast<std::uint8_t>(position));
    }
    std::sort(listed.begin(), listed.end(), [&](std::uint8_t a, std::uint8_t b) { return lastMention[a] > lastMention[b]; });
    return listed;
}

Deck::Order Deck::orderFor(const std::vector<std::uint8_t>& listed, bool shuffle) {
    Order shuffled;
    for (int i = 0; i < size; ++i) shuffled[i] = static_cast<std::uint8_t>(i);
    if (shuffle) {
        // The same permutation as shuffling the cards themselves: std::shuffle
        // depends only on the length of the range and the generator's output.
        std::random_device device;
        LazyMersenneTwister engine(device());
        std::shuffle(shuffled.begin(), shuffled.end(), engine);
    }
    if (listed.empty()) return shuffled;
    // The listed cards on top; the others keep their order below them.
    std::array<bool, size> isListed{};
    for (const auto position : listed) isListed[position] = true;
    Order order;
    auto next = std::copy(listed.begin(), listed.end(), order.begin());
    std::copy_if(shuffled.begin(), shuffled.end(), next, [&](std::uint8_t position) { return !isListed[position]; });
    return order;
}

void Deck::assignRemainder(const Order& order, int dealt) {
    if (kinds != standardKinds()) kinds = standardKinds();
    if (values != standardValues()) values = standardValues();
    const auto& standard = standardCards();
    assignCards(cards, static_cast<std::size_t>(size - dealt), [&](std::size_t i) -> const Card& { return standard[order[dealt + i]]; });
    cardCount = cards.size();
}

Deck::Deck(std::string cardList, bool shuffle)
    : kinds(standardKinds()), values(standardValues()), cardCount(0) {
    cards.reserve(size);
    assignRemainder(orderFor(listedCards(cardList), shuffle), 0);
}

Card Deck::getCard() {
    if (cards.empty()) throw std::out_of_range("Deck::getCard: the deck is empty");
    Card top = std::move(cards.front());
    cards.erase(cards.begin());
    cardCount = cards.size();
    return top;
}

bool Deck::deleteCard(std::string code) {
    auto found = std::find_if(cards.begin(), cards.end(), [&](const Card& card) { return card.code == code; });
    if (found == cards.end()) return false;
    cards.erase(found);
    return true;
}

void Deck::putCard(std::string code) {
    deleteCard(code);
    cards.insert(cards.begin(), Card(std::move(code)));
}
