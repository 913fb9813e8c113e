#include "lib/PairChance.hpp"

#include <cmath>
#include <sstream>
#include <string>

#include "Deck.hpp"
#include "console/Progress.hpp"

namespace lib {

using console::Progress;

bool isPairAtLeast(const Card& first, const Card& second, double threshold) {
    return first.score == second.score && first.score >= threshold;
}

double getPairPercentage(double threshold) {
    double deals = 0;
    while (true) {
        deals += 1;
        Deck deck("", true);
        const Card first = deck.getCard();
        const Card second = deck.getCard();
        if (isPairAtLeast(first, second, threshold)) return 1 / deals * 100;
    }
}

namespace {

std::string valueName(int number) {
    constexpr const char* faces[] = {"J", "Q", "K", "A"};
    return number > 10 ? faces[number - 11] : std::to_string(number);
}

// The batch's work as its progress line names it: "1000 trials until a
// pair", "... a pair of J, Q, K or A", "... a pair of aces". A card's score
// is its number in hundredths, so the threshold gives the least number.
std::string batchTask(double count, double threshold) {
    std::ostringstream task;
    task << count << " trials until a pair";
    const int least = static_cast<int>(std::ceil(threshold * 100 - 1e-6));
    if (least >= 14) {
        task << " of aces";
    } else if (least > 2) {
        task << " of " << valueName(least);
        for (int number = least + 1; number <= 14; ++number) {
            task << (number == 14 ? " or " : ", ") << valueName(number);
        }
    }
    return task.str();
}

}  // namespace

double getPairBatchPercentage(double count, double threshold) {
    Progress progress(batchTask(count, threshold), count);
    double done = 0;
    double sum = 0;
    while (count > done) {
        done += 1;
        sum += getPairPercentage(threshold);
        progress.advance();
    }
    return sum / done;
}

}  // namespace lib
