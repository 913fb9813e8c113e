/*
 * Estimates how readily a pair of a given least score is dealt, by averaging independent trials
 * and advancing a progress line after each one.
 */
#include "PairChance.hpp"

#include <sstream>

#include "Deck.hpp"
#include "Progress.hpp"

bool isPairAtLeast(const Card& first, const Card& second, double threshold) {
    return first.score == second.score && first.score >= threshold;
}

double getPairPercentage(double threshold) {
    double deals = 0;
    // Only a matching pair ends the loop, so some card must score at least the threshold. A match
    // on the fourth deal returns 25.
    while (true) {
        deals += 1;
        Deck deck("", true);
        const Card first = deck.getCard();
        const Card second = deck.getCard();
        if (isPairAtLeast(first, second, threshold)) return 1 / deals * 100;
    }
}

double getPairBatchPercentage(double count, double threshold) {
    std::ostringstream task;
    task << count << " trials until a pair";
    if (threshold > 0) task << " of card score " << threshold << " or more";
    Progress progress(task.str(), count);
    double done = 0;
    double sum = 0;
    while (count > done) {
        done += 1;
        sum += getPairPercentage(threshold);
        progress.advance();
    }
    return sum / done;
}
