// The starts of duotally in random order, printing only those that win more
// than half of their flop deals; the summary still covers all of them.
#include "StartStatistics.hpp"

namespace {

void printStart(ResultFile& results, const Start& start) {
    if (start.winPercentage > 50) results.line(start.cardList, " ", start.winPercentage, "%");
}

}  // namespace

int main() {
    return runStartStatistics({
        .name = "duowinners",
        .resultFile = "duowinners.txt",
        .shuffled = true,
        .takesFirst = isClubOrSpade,
        .takesSecond = isDiamondOrHeart,
        .printStart = printStart,
        .isCorrect = nullptr,
    });
}
