/*
 * Turns a question of typed texts into card indices and ranges, has the matchup checked and
 * counted, and words the outcome. The steps run in order and the first failure returns at once, so
 * an answer carries at most one error. The odds mean something only when all three error texts are
 * empty.
 */
#include "exact/tables/VersusAnswer.hpp"

#include <utility>

#include "exact/tables/HandRanges.hpp"
#include "exact/tables/Versus.hpp"

namespace exact {

using namespace internal;

namespace {

std::string cardsText(const std::vector<int>& cards) {
    std::string text;
    for (const int card : cards) text += cardName(card);
    return text.empty() ? std::string("none") : text;
}

}  // namespace

VersusAnswer versus(const VersusQuestion& question, const WorkReport& report) {
    VersusAnswer answer;
    answer.hands = question.hands;
    Matchup matchup;
    matchup.game = question.game;
    matchup.cards = question.cards;
    matchup.counting = question.counting;
    matchup.deals = question.deals;
    matchup.seed = question.seed;
    // Both lists are read alike through pointers into question, matchup and answer; an unreadable
    // board returns before the dead cards are read.
    for (auto [text, cards, error] : {std::tuple{&question.board, &matchup.board, &answer.boardError},
                                      std::tuple{&question.dead, &matchup.dead, &answer.deadError}}) {
        const CardsRead read = readCards(*text);
        if (!read.error.empty()) {
            *error = read.error;
            return answer;
        }
        *cards = read.cards;
    }
    for (const std::string& text : question.hands) {
        RangeRead read = readRange(text);
        if (!read.error.empty()) {
            answer.error = read.error;
            return answer;
        }
        matchup.hands.push_back(std::move(read.range));
    }
    // Checked on the whole matchup before any counting; board and dead stay empty, not "none",
    // when it fails.
    answer.error = matchupError(matchup);
    if (!answer.error.empty()) return answer;
    answer.board = cardsText(matchup.board);
    answer.dead = cardsText(matchup.dead);
    answer.odds = matchupOdds(matchup, report);
    // Tells the listener the work has ended (1 of 1), even when no deal was counted; the early
    // returns above send nothing.
    if (report) report("", 1, 1);
    // Zero deals marks a count without a result, and the counting mode asked for picks the
    // wording.
    if (answer.odds.deals == 0) {
        answer.error = question.counting == Counting::Exact
                           ? "--exact: more deals than 63 bits can count"
                           : "no deal drawn in " + std::to_string(question.deals) + " tries: the ranges leave too few";
    }
    return answer;
}

}  // namespace exact
