// Every "C" or "S" card paired with every "D" or "H" card, in standard deck
// order, with the first player's chance of winning on the flop against one
// opponent.
#include "StartStatistics.hpp"

namespace {

void printStart(ResultFile& results, const Start& start) {
    results.line(start.cardList, " ", start.winPercentage, "%");
}

}  // namespace

int main() {
    return runStartStatistics({
        .name = "duotally",
        .resultFile = "duotally.txt",
        .shuffled = false,
        .takesFirst = isClubOrSpade,
        .takesSecond = isDiamondOrHeart,
        .printStart = printStart,
        .isCorrect = nullptr,
    });
}
