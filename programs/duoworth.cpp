// Every ordered pair of two different cards in random order, with its start
// value and its chance of winning on the flop, judging whether "both cards 7
// or higher" picks the starts that win more than half of their deals.
#include "StartStatistics.hpp"

namespace {

void printStart(ResultFile& results, const Start& start) {
    const double value = startValue(start.first, start.second);
    results.consoleLine(start.cardList, " ", value, " ", start.winPercentage, "%");
    results.fileLine(start.cardList, " ", value, " ", start.winPercentage, " %");
}

}  // namespace

int main() {
    return runStartStatistics({
        .name = "duoworth",
        .resultFile = "duoworth.txt",
        .shuffled = true,
        .takesFirst = isAnyCard,
        .takesSecond = isOtherCard,
        .printStart = printStart,
        .isCorrect = isCorrectlyHigh,
    });
}
