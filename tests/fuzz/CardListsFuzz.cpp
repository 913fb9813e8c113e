// The card lists of the programs, from any bytes: the deck's reading of a
// list and exact::listedCards, which main's values take. Both put the same
// cards on top, each at most once, and the list written back from those
// cards puts them on top again in the same order.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CardList.hpp"
#include "Deck.hpp"
#include "Fuzz.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/tables/HeadsUp.hpp"

namespace {

using fuzz::require;

// The cards a list puts on top of a deck, the first dealt first, by code.
std::vector<std::string> topCodes(const std::string& list) {
    std::set<std::string_view> named;
    forEachCardListPiece(list, [&](std::string_view piece) {
        if (isCardCode(piece)) named.insert(piece);
    });
    const Deck deck(list, false);
    require(deck.cards.size() == 52);
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < named.size(); ++i) {
        require(named.count(deck.cards[i].code) == 1);
        codes.push_back(deck.cards[i].code);
    }
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string list(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> top = topCodes(list);
    require(std::set<std::string>(top.begin(), top.end()).size() == top.size());

    const std::vector<int> listed = exact::listedCards(list);
    require(listed.size() == top.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        require(listed[i] >= 0 && listed[i] < exact::deckSize && exact::cardOf(listed[i]).code == top[i]);
    }

    // Written back, the card listed last is dealt first.
    std::vector<std::string_view> codes(top.rbegin(), top.rend());
    const std::string written = cardListOf(codes);
    require(topCodes(written) == top);
    require(exact::listedCards(written) == listed);
    return 0;
}
