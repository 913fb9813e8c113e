/*
 * Computes the chance that seat 1 alone wins a deal of two cards per seat and a flop, given the
 * cards listed for the top of the deck. listedCards turns the text into card indices, layoutOf
 * puts them in dealing positions and openDeal collects the positions and cards still open.
 * tableValue then enumerates the completions when they are few enough and samples them otherwise,
 * and both ways judge each finished deal with seatOneWins. printHeadsUp prints the results for 2,
 * 3 and 5 players.
 */
#include "exact/HeadsUp.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <random>
#include <set>

#include "Deck.hpp"
#include "Enumerations.hpp"
#include "Parallel.hpp"
#include "exact/HandJudge.hpp"

namespace exact {

using namespace internal;

namespace {

int numberOf(int card) { return card % numbersPerKind + 2; }

// One deal's cards by dealing position: seat s holds positions 2s and
// 2s + 1, the flop the three after the last seat; -1 where the deck decides.
struct Layout {
    int players;
    std::vector<int> cards;
};

Layout layoutOf(const std::vector<int>& listed, int players) {
    Layout layout{players, std::vector<int>(static_cast<std::size_t>(2 * players + 3), -1)};
    // Listed cards beyond the last flop position are dropped, as the deal does not reach them.
    for (std::size_t i = 0; i < listed.size() && i < layout.cards.size(); ++i) layout.cards[i] = listed[i];
    return layout;
}

// Whether seat 1 alone holds the highest points of a completed deal.
bool seatOneWins(const std::vector<int>& cards, int players) {
    const auto at = [&](int position) { return cards[static_cast<std::size_t>(position)]; };
    const CardMask flop = cardBit(at(2 * players)) | cardBit(at(2 * players + 1)) | cardBit(at(2 * players + 2));
    const auto points = [&](int seat) {
        const int x = at(2 * seat);
        const int y = at(2 * seat + 1);
        return pointOrder(judge(flop | cardBit(x) | cardBit(y)), numberOf(x), numberOf(y));
    };
    const int first = points(0);
    for (int seat = 1; seat < players; ++seat) {
        if (points(seat) >= first) return false;
    }
    return true;
}

// Multiplying before dividing keeps each step a whole number: choose(45, 3) goes 45, 990, 14190.
double choose(int n, int k) {
    double result = 1;
    for (int i = 0; i < k; ++i) result = result * (n - i) / (i + 1);
    return result;
}

// The groups of open positions (each seat's, the flop's) and the cards left.
struct OpenDeal {
    std::vector<std::vector<int>> groups;  // open positions of each group
    std::vector<int> left;                 // cards not placed, in index order
    double completions = 1;
};

OpenDeal openDeal(const Layout& layout) {
    OpenDeal open;
    CardMask used = 0;
    for (const int card : layout.cards) used |= card >= 0 ? cardBit(card) : 0;
    for (int card = 0; card < deckSize; ++card) {
        if ((used & cardBit(card)) == 0) open.left.push_back(card);
    }
    // The group after the last seat is the flop, with three positions instead of two. Groups that
    // are fully listed are left out, so a group in the result has at least one open position.
    for (int group = 0; group <= layout.players; ++group) {
        const int from = 2 * group;
        const int to = group < layout.players ? from + 2 : from + 3;
        std::vector<int> positions;
        for (int position = from; position < to; ++position) {
            if (layout.cards[static_cast<std::size_t>(position)] < 0) positions.push_back(position);
        }
        if (!positions.empty()) open.groups.push_back(positions);
    }
    auto left = static_cast<int>(open.left.size());
    for (const auto& group : open.groups) {
        // Each group draws from what the earlier ones left. With two players and only seat 1's
        // cards listed, that is C(50,2) * C(48,3) = 1225 * 17296 = 21187600 completions.
        open.completions *= choose(left, static_cast<int>(group.size()));
        left -= static_cast<int>(group.size());
    }
    return open;
}

// Counts seat 1's wins over every completion: each group takes a set of the
// cards left (in rising order within the group, as hole cards and the flop
// are sets).
struct Enumerator {
    // A reference, so the OpenDeal must outlive the enumerator.
    const OpenDeal& open;
    std::vector<int> cards;
    std::vector<bool> taken;
    int players;
    std::int64_t wins = 0;

    // Places a card in open position slot of the group, trying the cards left from index from on.
    // The number of finished deals it reaches equals open.completions, the divisor in tableValue.
    void fill(std::size_t group, std::size_t slot, std::size_t from) {
        if (group == open.groups.size()) {
            wins += seatOneWins(cards, players) ? 1 : 0;
            return;
        }
        const std::vector<int>& positions = open.groups[group];
        // The next group starts again at card 0, because it may hold lower cards than this one;
        // taken keeps it off the cards already placed.
        if (slot == positions.size()) return fill(group + 1, 0, 0);
        for (std::size_t i = from; i < open.left.size(); ++i) {
            if (taken[i]) continue;
            taken[i] = true;
            cards[static_cast<std::size_t>(positions[slot])] = open.left[i];
            // Going on from i + 1 visits each set once instead of once per order. This loses
            // nothing, as neither the judging nor the points depend on the order of a seat's two
            // cards.
            fill(group, slot + 1, i + 1);
            taken[i] = false;
        }
    }
};

// Random completions, `referenceDeals` in all, on a few threads, each with a
// generator seeded from the system's random source.
struct Sampled {
    std::int64_t wins = 0;
};

void sample(const Layout& layout, const OpenDeal& open, int deals, Sampled& result) {
    std::mt19937_64 generator(std::random_device{}());
    std::vector<int> cards = layout.cards;
    std::vector<int> left = open.left;
    std::vector<int> positions;
    for (const auto& group : open.groups) positions.insert(positions.end(), group.begin(), group.end());
    // left is not restored between deals: it stays a permutation of the same cards, and the draw
    // is uniform from any starting order. Listed positions in cards are not overwritten.
    for (int deal = 0; deal < deals; ++deal) {
        drawOpenCards(cards, left, positions, generator);
        result.wins += seatOneWins(cards, layout.players) ? 1 : 0;
    }
}

}  // namespace

// A partial Fisher-Yates shuffle: the cards before i are already dealt in this call, and the next
// comes from i to the end, both included. left must hold at least as many cards as there are
// positions, or the range for pick is empty.
void drawOpenCards(std::vector<int>& cards, std::vector<int>& left, const std::vector<int>& positions,
                   std::mt19937_64& generator) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, left.size() - 1);
        std::swap(left[i], left[pick(generator)]);
        cards[static_cast<std::size_t>(positions[i])] = left[i];
    }
}

std::vector<int> listedCards(const std::string& cardList) {
    std::set<std::string> codes;
    for (int card = 0; card < deckSize; ++card) codes.insert(cardOf(card).code);
    std::set<std::string> listed;
    for (std::size_t start = 0; start <= cardList.size();) {
        // Without a further comma find returns npos, which min cuts to the end of the text; start
        // then passes the size and the loop ends.
        const std::size_t end = std::min(cardList.find(',', start), cardList.size());
        const std::string piece = cardList.substr(start, end - start);
        // Only exact codes count, and the set drops repeats, so its size is the number of cards to
        // read off the top of the deck. Their order is taken from Deck, not from this loop.
        if (codes.count(piece) != 0) listed.insert(piece);
        start = end + 1;
    }
    const Deck deck(cardList, false);
    std::vector<int> top;
    for (std::size_t i = 0; i < listed.size(); ++i) top.push_back(cardIndex(deck.cards[i]));
    return top;
}

// Heads-up with seat 1's cards not both listed: the mean of the start
// chances over every pair seat 1 can hold.
static TableValue openStartValue(const std::vector<int>& listed) {
    const FlopCounts& counts = flopCounts();
    std::int64_t wins = 0;
    std::int64_t pairs = 0;
    for (int a = 0; a < deckSize; ++a) {
        for (int b = a + 1; b < deckSize; ++b) {
            // With one card listed only the 51 pairs that contain it count; with none, all 1326
            // do.
            if (!listed.empty() && a != listed[0] && b != listed[0]) continue;
            wins += counts.wins[static_cast<std::size_t>(pairIndex(a, b))];
            pairs += 1;
        }
    }
    // Every pair has the same number of deals, so dividing the summed wins by all deals gives the
    // plain mean.
    return {2, static_cast<double>(wins) / static_cast<double>(pairs * dealsPerStart), true, 0};
}

TableValue tableValue(const std::vector<int>& listed, int players) {
    if (players == 2 && listed.size() < 2) return openStartValue(listed);
    const Layout layout = layoutOf(listed, players);
    const OpenDeal open = openDeal(layout);
    // Two players with seat 1's cards listed have at most 21187600 completions and stay exact. A
    // third player with open cards multiplies that beyond the limit.
    if (open.completions <= 3e7) {
        Enumerator enumerator{open, layout.cards, std::vector<bool>(open.left.size()), players};
        enumerator.fill(0, 0, 0);
        return {players, static_cast<double>(enumerator.wins) / open.completions, true, 0};
    }
    const int tasks = 100;
    // referenceDeals has to be a multiple of tasks: each task runs the quotient, while the chance
    // below is divided by the full number.
    const Sampled sampled = inParallel<Sampled>(
        tasks, [&](int, Sampled& result) { sample(layout, open, referenceDeals / tasks, result); },
        [](Sampled& total, const Sampled& part) { total.wins += part.wins; });
    const double chance = static_cast<double>(sampled.wins) / referenceDeals;
    return {players, chance, false, std::sqrt(chance * (1 - chance) / referenceDeals)};
}

namespace {

std::string holding(const std::vector<int>& listed, std::size_t from, std::size_t count) {
    std::string text;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!text.empty()) text += ' ';
        text += i < listed.size() ? cardOf(listed[i]).code : std::string("random");
    }
    return text;
}

}  // namespace

// Three cards for two players read as "seat 1 A B, seat 2 C random; the rest random", with A, B
// and C standing for the codes. Cards beyond the flop are named as not dealt.
std::string dealLayout(const std::vector<int>& listed, int players) {
    if (listed.empty()) return "every card random";
    std::string text;
    for (int group = 0; group <= players; ++group) {
        const std::size_t from = 2 * static_cast<std::size_t>(group);
        if (from >= listed.size()) return text + "; the rest random";
        if (group > 0) text += ", ";
        text += group < players ? "seat " + std::to_string(group + 1) + " " : std::string("flop ");
        text += holding(listed, from, group < players ? 2 : 3);
    }
    const std::size_t dealt = 2 * static_cast<std::size_t>(players) + 3;
    if (listed.size() > dealt) text += "; not dealt: " + holding(listed, dealt, listed.size() - dealt);
    return text;
}

void printHeadsUp(const std::string& cardList, std::ostream& out) {
    const std::vector<int> listed = listedCards(cardList);
    constexpr int tables[] = {2, 3, 5};
    out << "main " << cardList << ": the last card listed is dealt first, two cards to each seat in turn, then the "
        << "flop" << std::endl;
    // The layouts come before the values are computed, and endl flushes them, so they show while a
    // slow table is still running.
    for (const int players : tables) out << "  " << players << " players: " << dealLayout(listed, players) << std::endl;
    out << "  players      value         sd" << std::endl;
    for (const int players : tables) {
        const TableValue value = tableValue(listed, players);
        const double percent = 100 * value.chance;
        out << std::setw(9) << players << std::setw(11) << percent << std::setw(11)
            << 100 * std::sqrt(value.chance * (1 - value.chance) / mainCountedDeals) << "  ";
        if (value.exact) {
            out << "exact" << std::endl;
        } else {
            out << "reference estimate from " << referenceDeals << " deals, standard error " << 100 * value.error
                << std::endl;
        }
    }
    out << "  (value: seat 1's win percentage that a run of 3000 deals estimates, 2999 counted; sd: its spread)"
        << std::endl;
}

}  // namespace exact
