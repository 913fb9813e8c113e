#include "Dealing.hpp"

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

#include "Deck.hpp"
#include "Game.hpp"
#include "LazyMersenneTwister.hpp"

namespace {

// Texts compared character by character, inline: card texts are a few
// characters long.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

constexpr auto deckValueOfLetter = indexByLetter(deckValueTexts);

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

// The index of a value text in deckValueTexts, or -1.
int valueIndexOf(std::string_view value) {
    if (value.size() == 1) return deckValueOfLetter[static_cast<unsigned char>(value[0])];
    return indexIn(deckValueTexts, value);
}

// The position of the deck card whose code is exactly `code`, or -1.
int positionOfCode(std::string_view code) {
    if (code.size() < 2) return -1;
    const int kind = deckKindOfLetter[static_cast<unsigned char>(code[0])];
    const int value = valueIndexOf(code.substr(1));
    if (kind < 0 || value < 0) return -1;
    return kind * static_cast<int>(deckValueTexts.size()) + value;
}

constexpr std::uint64_t bitOf(DeckPosition position) { return std::uint64_t{1} << position; }

}  // namespace

void assignCardTexts(Card& to, const Card& from) {
    if (hasDeckShape(from) && hasDeckShape(to)) {
        // Values of the two lengths, "10" and one character: the same lengths
        // first, keeping the storage.
        if (to.value.size() < from.value.size()) {
            to.value.push_back(from.value.back());
            to.code.push_back(from.code.back());
        } else {
            to.value.resize(from.value.size());
            to.code.resize(from.code.size());
        }
        copyDeckShapedTexts(to, from);
        return;
    }
    to.code = from.code;
    to.kind = from.kind;
    to.value = from.value;
}

std::array<DeckCardFields, deckSize> buildDeckCardFields() {
    std::array<DeckCardFields, deckSize> fields{};
    for (std::size_t position = 0; position < deckSize; ++position) {
        const Card& card = deckCards()[position];
        fields[position] = {card.kind[0], card.value[0], card.value.back(), static_cast<std::uint8_t>(card.value.size()),
                            card.number, card.score};
    }
    return fields;
}

namespace {

// Makes `to` hold the deck cards at positions[0] ... positions[count - 1].
// The cards it already holds are written over instead of being destroyed
// and built again, which is what keeps a deal cheap: the vectors of a table
// hold about as many cards from one deal to the next.
[[gnu::always_inline]] inline void assignDeckCards(std::vector<Card>& to, const DeckPosition* positions, std::size_t count) {
    if (to.size() > count) to.erase(to.begin() + static_cast<std::ptrdiff_t>(count), to.end());
    const auto& fields = deckCardFields();
    // The size and the storage are read once: the loop writes characters,
    // which the compiler cannot tell apart from the vector's own pointers.
    Card* const held = to.data();
    const std::size_t kept = to.size();
    for (std::size_t i = 0; i < kept; ++i) {
        const DeckPosition position = positions[i];
        writeDeckCard(held[i], fields[position], position);
    }
    for (std::size_t i = kept; i < count; ++i) to.push_back(deckCards()[positions[i]]);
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

ListedCards listedCards(std::string_view cardList) {
    // The pieces from the last one back: a card's first piece found is its
    // last mention, which places it.
    ListedCards listed;
    std::uint64_t placed = 0;
    std::size_t end = cardList.size();
    while (end != std::string_view::npos && !cardList.empty()) {
        const std::size_t comma = end == 0 ? std::string_view::npos : cardList.rfind(',', end - 1);
        const std::size_t begin = comma == std::string_view::npos ? 0 : comma + 1;
        const int position = positionOfCode(cardList.substr(begin, end - begin));
        if (position >= 0 && (placed & bitOf(static_cast<DeckPosition>(position))) == 0) {
            placed |= bitOf(static_cast<DeckPosition>(position));
            listed.push_back(static_cast<DeckPosition>(position));
        }
        end = comma;
    }
    return listed;
}

std::string shortestCardList(std::string_view cardList) {
    const auto listed = listedCards(cardList);
    std::string shortest;
    // The top card is the one listed last.
    for (auto position = listed.end(); position != listed.begin();) {
        if (!shortest.empty()) shortest += ',';
        shortest += deckCards()[*--position].code;
    }
    return shortest;
}

DeckOrder deckOrder(const ListedCards& listed, bool shuffle) {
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
    // The listed cards on top; the others keep their order below them,
    // written one after another without a branch per card: a listed card is
    // written too, and then written over.
    std::uint64_t isListed = 0;
    for (const auto position : listed) isListed |= bitOf(position);
    std::array<DeckPosition, deckSize + 1> order;
    std::size_t next = std::copy(listed.begin(), listed.end(), order.begin()) - order.begin();
    for (const auto position : shuffled) {
        order[next] = position;
        next += (isListed >> position & 1) ^ 1;
    }
    DeckOrder top;
    std::copy_n(order.begin(), deckSize, top.begin());
    return top;
}

void fillDeck(Deck& deck, const DeckOrder& order, std::size_t dealt) {
    if (!sameTexts(deck.kinds, deckKinds())) deck.kinds = deckKinds();
    if (!sameTexts(deck.values, deckValues())) deck.values = deckValues();
    assignDeckCards(deck.cards, order.data() + dealt, deckSize - dealt);
    deck.cardCount = deck.cards.size();
}

void holdDeal(Player& player, const DeckPosition* hand, std::size_t communityCount) {
    const DeckPosition* const community = hand + 2;
    assignDeckCards(player.cards, hand, 2);
    assignDeckCards(player.communityCards, community, communityCount);
    Score& score = player.score;
    assignDeckCards(score.playerCards, hand, 2);
    assignDeckCards(score.communityCards, community, communityCount);
    assignDeckCards(score.cards, hand, 2 + communityCount);
}

void holdWinner(Game& game, std::size_t seat, const DeckPosition* hand, std::size_t communityCount) {
    Player& winner = game.winner;
    const Player& from = game.players[seat];
    // Every member of a Player and of its Score but the cards, which come
    // from the positions.
    winner.wins = from.wins;
    winner.losses = from.losses;
    winner.draws = from.draws;
    winner.chips = from.chips;
    winner.winPercentage = from.winPercentage;
    winner.lossPercentage = from.lossPercentage;
    winner.drawPercentage = from.drawPercentage;
    winner.name = from.name;
    winner.score.handName = from.score.handName;
    winner.score.points = from.score.points;
    holdDeal(winner, hand, communityCount);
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
    // Seat by seat two hole cards, then the community cards: the order in
    // which start and the stages take them from the top of the deck.
    const DeckPosition* community = order.data() + holeCards;
    // Each seat's hand as positions: its two hole cards, then the community.
    std::array<DeckPosition, deckSize> hand{};
    std::copy_n(community, communityCount, hand.begin() + 2);
    const auto handOf = [&](std::size_t seat) {
        hand[0] = order[2 * seat];
        hand[1] = order[2 * seat + 1];
        return hand.data();
    };
    // The hands are judged and the winner found from the positions, so that
    // the winner's cards are written with everybody else's.
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        judgeDeckHand(players[seat].score, handOf(seat), 2 + communityCount);
    }
    updatePercentages(game);
    assignDeckCards(game.communityCards, community, communityCount);
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        holdDeal(players[seat], handOf(seat), communityCount);
    }
    if (!players.empty()) {
        const std::size_t best = winningSeat(game);
        holdWinner(game, best, handOf(best), communityCount);
    }
    fillDeck(game.deck, order, holeCards + communityCount);
    countResults(game);
}

void countDeal(Game& game) {
    updatePercentages(game);
    if (game.players.empty()) return;
    game.winner = game.players[winningSeat(game)];
    countResults(game);
}

void updatePercentages(Game& game) {
    for (auto& player : game.players) player.update();
}

std::size_t winningSeat(const Game& game) {
    const auto& players = game.players;
    std::size_t best = 0;
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        if (players[seat].score.points >= players[best].score.points) best = seat;
    }
    return best;
}

void countResults(Game& game) {
    const Player& winner = game.winner;
    for (auto& player : game.players) {
        if (player.score.points != winner.score.points) {
            ++player.losses;
        } else if (player.name != winner.name) {
            ++player.draws;
        } else {
            ++player.wins;
        }
    }
}
