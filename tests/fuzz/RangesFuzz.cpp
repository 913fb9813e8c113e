// The hands exactodds versus reads, from any bytes: the card reader and
// the range reader. What either accepts holds only real cards, and reads
// back the same when written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Fuzz.hpp"
#include "exact/tables/HandRanges.hpp"

namespace {

using fuzz::require;

bool isCard(int card) { return card >= 0 && card < 52; }

void checkCards(std::string_view text) {
    const exact::internal::CardsRead read = exact::internal::readCards(text);
    if (!read.error.empty()) return;
    std::string written;
    for (const int card : read.cards) {
        require(isCard(card));
        if (!written.empty()) written += ',';
        written += exact::internal::cardName(card);
    }
    const exact::internal::CardsRead again = exact::internal::readCards(written);
    require(again.error.empty() && again.cards == read.cards);
}

void checkRange(std::string_view text) {
    const exact::internal::RangeRead read = exact::internal::readRange(text);
    if (!read.error.empty()) return;
    const auto& pairs = read.range.pairs;
    if (pairs.empty()) std::abort();  // as require(), in a form cppcheck follows
    require(pairs.size() <= 52 * 51 / 2);
    const auto& shares = read.range.shares;
    require(shares.empty() || shares.size() == pairs.size());
    for (const double share : shares) require(share > 0 && share <= 1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [low, high] = pairs[i];
        require(isCard(low) && isCard(high) && low < high);
        require(i == 0 || pairs[i - 1] < pairs[i]);  // each pair once, in order
    }
    // One of its pairs, written as a hand, is a range of that pair alone.
    const auto [low, high] = pairs[pairs.size() / 2];
    const exact::internal::RangeRead hand =
        exact::internal::readRange(exact::internal::cardName(high) + exact::internal::cardName(low));
    require(hand.error.empty() && hand.range.pairs.size() == 1 && hand.range.pairs[0] == pairs[pairs.size() / 2]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkCards(text);
    checkRange(text);
    return 0;
}
