#pragma once

// A plain count of a matchup for the tests to hold the engine against:
// every deal of the hands' pairs that share no card, and on each every
// board, one at a time, each hand judged by seatValue and each deal
// counted with the product of its pairs' shares (summed in long double,
// whose rounding stays below the tests' bounds over 10^8 deals).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "exact/judges/Showdown.hpp"
#include "exact/tables/Matchup.hpp"

namespace exact::testing {

using exact::RuleSet;
using exact::internal::Matchup;

// Per seat the share of the deals it wins, ties and its equity, in
// percent, each deal with the product of its pairs' shares; and the deals.
struct Plain {
    std::int64_t deals = 0;
    std::vector<double> win;
    std::vector<double> tie;
    std::vector<double> equity;
};

inline Plain plainCount(const Matchup& matchup) {
    const std::size_t hands = matchup.hands.size();
    std::vector<long double> win(hands);
    std::vector<long double> tie(hands);
    std::vector<long double> equity(hands);
    long double all = 0;
    Plain plain;
    exact::CardMask given = 0;
    exact::CardMask board = 0;
    for (const int card : matchup.board) board |= exact::cardBit(card);
    given |= board;
    for (const int card : matchup.dead) given |= exact::cardBit(card);
    const int boardCards = matchup.cards - 2;
    std::vector<std::pair<int, int>> held(hands);
    std::vector<std::uint32_t> values(hands);
    long double weight = 1;
    const auto showdown = [&](exact::CardMask full) {
        for (std::size_t i = 0; i < hands; ++i)
            values[i] = exact::seatValue(matchup.game, full, held[i].first, held[i].second);
        const std::uint32_t best = *std::max_element(values.begin(), values.end());
        const auto holders = std::count(values.begin(), values.end(), best);
        std::size_t last = 0;
        for (std::size_t i = 0; i < hands; ++i) last = values[i] == best ? i : last;
        ++plain.deals;
        all += weight;
        for (std::size_t i = 0; i < hands; ++i) {
            if (values[i] != best) continue;
            const bool takes = matchup.game == RuleSet::Standard ? holders == 1 : i == last;
            if (takes) win[i] += weight;
            if (holders > 1) tie[i] += weight;
            equity[i] +=
                matchup.game == RuleSet::Standard ? weight / static_cast<long double>(holders) : (takes ? weight : 0);
        }
    };
    const auto boards = [&](const auto& self, exact::CardMask used, exact::CardMask full, int from) -> void {
        if (std::popcount(full) == boardCards) return showdown(full);
        for (int card = from; card < 52; ++card) {
            if ((used & exact::cardBit(card)) == 0) self(self, used, full | exact::cardBit(card), card + 1);
        }
    };
    const auto deal = [&](const auto& self, std::size_t hand, exact::CardMask used, long double share) -> void {
        if (hand == hands) {
            weight = share;
            return boards(boards, used, board, 0);
        }
        for (const auto& pair : matchup.hands[hand].pairs) {
            const exact::CardMask bits = exact::cardBit(pair.first) | exact::cardBit(pair.second);
            if ((bits & used) != 0) continue;
            held[hand] = pair;
            self(self, hand + 1, used | bits, share * matchup.hands[hand].shareOf(pair.first, pair.second));
        }
    };
    deal(deal, 0, given, 1.0L);
    for (std::size_t i = 0; i < hands; ++i) {
        plain.win.push_back(static_cast<double>(100 * win[i] / all));
        plain.tie.push_back(static_cast<double>(100 * tie[i] / all));
        plain.equity.push_back(static_cast<double>(100 * equity[i] / all));
    }
    return plain;
}

}  // namespace exact::testing
