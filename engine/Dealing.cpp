#include "Dealing.hpp"

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

#include "Deck.hpp"
#include "Game.hpp"
#include "LazyMersenneTwister.hpp"

namespace {

// The index of a text in `texts`, or -1.
template <typename Texts>
int indexIn(const Texts& texts, std::string_view text) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (sameText(texts[i], text)) return static_cast<int>(i);
    }
    return -1;
}

bool sameTexts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const std::string& x, const std::string& y) { return sameText(x, y); });
}

// The position of the deck card whose code is exactly `code`, or -1.
int positionOfCode(std::string_view code) {
    if (code.size() < 2) return -1;
    const int kind = indexIn(deckKindTexts, code.substr(0, 1));
    const int value = indexIn(deckValueTexts, code.substr(1));
    if (kind < 0 || value < 0) return -1;
    return kind * static_cast<int>(deckValueTexts.size()) + value;
}

}  // namespace

void assignCardTexts(Card& to, const Card& from) {
    if (hasDeckShape(from) && hasDeckShape(to)) {
        // A value of the other length ("10" and one character): the same
        // lengths first, keeping the storage.
        to.value.resize(from.value.size());
        to.code.resize(from.code.size());
        copyDeckShapedTexts(to, from);
        return;
    }
    to.code = from.code;
    to.kind = from.kind;
    to.value = from.value;
}

namespace {

// Makes `to` hold cardAt(0) ... cardAt(count - 1). The cards it already holds
// are assigned over instead of being destroyed and built again, which is
// what keeps a deal cheap: the vectors of a table hold about as many cards
// from one deal to the next.
template <typename CardAt>
void assignCards(std::vector<Card>& to, std::size_t count, CardAt cardAt) {
    if (to.size() > count) to.erase(to.begin() + static_cast<std::ptrdiff_t>(count), to.end());
    // The size and the storage are read once: the loop writes characters,
    // which the compiler cannot tell apart from the vector's own pointers.
    Card* const held = to.data();
    const std::size_t kept = to.size();
    for (std::size_t i = 0; i < kept; ++i) assignCard(held[i], cardAt(i));
    for (std::size_t i = kept; i < count; ++i) to.push_back(cardAt(i));
}

// What reset, setCards with the two hole cards and setCommunityCards with
// each stage's community list leave in a player and its Score, when all the
// cards are distinct (as those of one deal are): the Score then skips none.
void holdDeal(Player& player, const Card& first, const Card& second, const std::vector<Card>& community) {
    const auto holeCard = [&](std::size_t i) -> const Card& { return i == 0 ? first : second; };
    const auto communityCard = [&](std::size_t i) -> const Card& { return community[i]; };
    assignCards(player.cards, 2, holeCard);
    assignCards(player.communityCards, community.size(), communityCard);
    Score& score = player.score;
    assignCards(score.playerCards, 2, holeCard);
    assignCards(score.communityCards, community.size(), communityCard);
    assignCards(score.cards, 2 + community.size(),
                [&](std::size_t i) -> const Card& { return i < 2 ? holeCard(i) : community[i - 2]; });
    score.handName.clear();
    score.points = 0;
}

}  // namespace

const std::vector<std::string>& deckKinds() {
    static const std::vector<std::string> kinds(deckKindTexts.begin(), deckKindTexts.end());
    return kinds;
}

const std::vector<std::string>& deckValues() {
    static const std::vector<std::string> values(deckValueTexts.begin(), deckValueTexts.end());
    return values;
}

const std::vector<Card>& deckCards() {
    static const std::vector<Card> cards = [] {
        std::vector<Card> built;
        built.reserve(deckSize);
        for (const auto& kind : deckKinds()) {
            for (const auto& value : deckValues()) built.emplace_back(kind + value);
        }
        return built;
    }();
    return cards;
}

std::vector<DeckPosition> listedCards(std::string_view cardList) {
    if (cardList.empty()) return {};
    // Placing each card by its last mention directly keeps long lists cheap.
    std::array<std::size_t, deckSize> lastMention{};  // piece number + 1; 0: not listed
    std::size_t piece = 0;
    std::size_t begin = 0;
    while (begin < cardList.size()) {
        auto end = cardList.find(',', begin);
        if (end == std::string_view::npos) end = cardList.size();
        ++piece;
        const int position = positionOfCode(cardList.substr(begin, end - begin));
        if (position >= 0) lastMention[static_cast<std::size_t>(position)] = piece;
        begin = end + 1;
    }
    std::vector<DeckPosition> listed;
    for (std::size_t position = 0; position < deckSize; ++position) {
        if (lastMention[position] != 0) listed.push_back(static_cast<DeckPosition>(position));
    }
    std::sort(listed.begin(), listed.end(),
              [&](DeckPosition a, DeckPosition b) { return lastMention[a] > lastMention[b]; });
    return listed;
}

std::string shortestCardList(std::string_view cardList) {
    const auto listed = listedCards(cardList);
    std::string shortest;
    // The top card is the one listed last.
    for (auto position = listed.rbegin(); position != listed.rend(); ++position) {
        if (!shortest.empty()) shortest += ',';
        shortest += deckCards()[*position].code;
    }
    return shortest;
}

DeckOrder deckOrder(const std::vector<DeckPosition>& listed, bool shuffle) {
    DeckOrder shuffled;
    std::iota(shuffled.begin(), shuffled.end(), DeckPosition{0});
    if (shuffle) {
        // The same permutation as shuffling the cards themselves: std::shuffle
        // depends only on the length of the range and the generator's output.
        std::random_device device;
        LazyMersenneTwister engine(device());
        std::shuffle(shuffled.begin(), shuffled.end(), engine);
    }
    if (listed.empty()) return shuffled;
    // The listed cards on top; the others keep their order below them.
    std::array<bool, deckSize> isListed{};
    for (const auto position : listed) isListed[position] = true;
    DeckOrder order;
    const auto next = std::copy(listed.begin(), listed.end(), order.begin());
    std::copy_if(shuffled.begin(), shuffled.end(), next, [&](DeckPosition position) { return !isListed[position]; });
    return order;
}

void fillDeck(Deck& deck, const DeckOrder& order, std::size_t dealt) {
    if (!sameTexts(deck.kinds, deckKinds())) deck.kinds = deckKinds();
    if (!sameTexts(deck.values, deckValues())) deck.values = deckValues();
    const auto& cards = deckCards();
    assignCards(deck.cards, deckSize - dealt, [&](std::size_t i) -> const Card& { return cards[order[dealt + i]]; });
    deck.cardCount = deck.cards.size();
}

void dealInOnePass(Game& game, const std::string& cardList, std::size_t communityCount) {
    const std::size_t dealt = 2 * game.players.size() + communityCount;
    if (dealt > deckSize) {
        throw std::out_of_range("a deal of " + std::to_string(dealt) + " cards does not fit into one deck");
    }
    dealFromOrder(game, deckOrder(listedCards(cardList), true), communityCount);
}

void dealFromOrder(Game& game, const DeckOrder& order, std::size_t communityCount) {
    auto& players = game.players;
    const std::size_t holeCards = 2 * players.size();
    const auto& cards = deckCards();
    // Seat by seat two hole cards, then the community cards: the order in
    // which start and the stages take them from the top of the deck.
    assignCards(game.communityCards, communityCount,
                [&](std::size_t i) -> const Card& { return cards[order[holeCards + i]]; });
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        holdDeal(players[seat], cards[order[2 * seat]], cards[order[2 * seat + 1]], game.communityCards);
    }
    fillDeck(game.deck, order, holeCards + communityCount);
}
