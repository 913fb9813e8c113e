#include "DeckOrder.hpp"

#include <algorithm>
#include <numeric>
#include <random>

#include "LazyMersenneTwister.hpp"

namespace holdem::internal {

namespace {

constexpr std::uint64_t bitOf(DeckPosition position) { return std::uint64_t{1} << position; }

DeckOrder unshuffledPositions() {
    DeckOrder order;
    std::iota(order.begin(), order.end(), DeckPosition{0});
    return order;
}

}  // namespace

DeckOrder shuffledPositions(std::uint32_t seed) {
    // The same permutation as shuffling the cards themselves: std::shuffle
    // depends only on the length of the range and the generator's output.
    DeckOrder order = unshuffledPositions();
    LazyMersenneTwister engine(seed);
    std::shuffle(order.begin(), order.end(), engine);
    return order;
}

DeckOrder deckOrder(const ListedCards& listed, bool shuffle) {
    const DeckOrder shuffled = shuffle ? shuffledPositions(std::random_device()()) : unshuffledPositions();
    if (listed.empty()) return shuffled;
    // The listed cards on top; the others keep their order below them,
    // written one after another without a branch per card: a listed card is
    // written too, and then written over.
    std::uint64_t isListed = 0;
    for (const auto position : listed) isListed |= bitOf(position);
    std::array<DeckPosition, deckSize + 1> order;
    auto next = static_cast<std::size_t>(std::copy(listed.begin(), listed.end(), order.begin()) - order.begin());
    for (const auto position : shuffled) {
        order[next] = position;
        next += (isListed >> position & 1) ^ 1;
    }
    DeckOrder top;
    std::copy_n(order.begin(), deckSize, top.begin());
    return top;
}

}  // namespace holdem::internal
