/*
 * Reads a duoworth result as a stream of bytes, cuts it into lines and checks each line as it
 * arrives, so that the first fault ends the reading with a message. A line is offered to the
 * start, summary and correct forms in turn; the first form that recognises it decides whether it
 * is acceptable. Accepted start lines build up the classes, the running total and the rounding
 * allowance, against which the later summary line is checked. The end of the input is handled
 * separately, because the last line may lack its newline and required lines may be absent. Nothing
 * resets the gathered state, so one object serves one file.
 */
#include "chart/DuoworthFile.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "catalog/ResultLines.hpp"
#include "console/Printable.hpp"
#include "console/ReadAll.hpp"
#include "exact/check/PrintedNumber.hpp"

namespace chart {

using exact::halfLastDigit;
using exact::printed;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A line read from left to right, one piece of its form at a time; a piece
// that is not there fails the match of the whole line.
class Cursor {
public:
    // The cursor only views the text, and the pieces it hands out are views too, so the line must
    // outlive both.
    explicit Cursor(std::string_view line) : rest_(line) {}

    bool literal(std::string_view text) {
        // substr stops at the end of the line, so a remainder shorter than the text compares
        // unequal and nothing is consumed.
        if (rest_.substr(0, text.size()) != text) return false;
        rest_.remove_prefix(text.size());
        return true;
    }

    // One or more digits.
    bool digits(std::string_view& taken) { return take(digitsFrom(0), taken); }

    // A double in the stream's default format: 52.3, 100, 0.0500501, 1e-05.
    bool number(std::string_view& taken) { return take(numberFrom(0), taken); }

    // The same, or its negative, so that a negative percentage can be
    // refused by name.
    bool signedNumber(std::string_view& taken) {
        // For "-5.2" the sign counts 1 and the number 3, so 4 characters are taken. A "-" with no
        // number after it gives length 0 and fails the match.
        const std::size_t sign = rest_.substr(0, 1) == "-" ? 1 : 0;
        const std::size_t length = numberFrom(sign);
        return take(length == 0 ? 0 : sign + length, taken);
    }

    // A card code: C, D, S or H, then 2 to 10, J, Q, K or A.
    bool card(ChartCard& card, std::string_view& code) {
        // The kind is stored before the value has been checked, so after a failure the card may be
        // half filled and must not be used.
        if (rest_.empty() || std::string_view("CDSH").find(rest_[0]) == std::string_view::npos) return false;
        card.kind = rest_[0];
        const std::string_view value = rest_.substr(1);
        const std::size_t face = value.empty() ? std::string_view::npos : std::string_view("JQKA").find(value[0]);
        // "10" is the one value of two characters. A "1" followed by anything else fits none of
        // the branches and is refused.
        if (value.substr(0, 2) == "10") {
            card.number = 10;
        } else if (!value.empty() && value[0] >= '2' && value[0] <= '9') {
            card.number = value[0] - '0';
        } else if (face != std::string_view::npos) {
            // The position in "JQKA" counts on from 11: J is 11, Q 12, K 13 and A 14.
            card.number = 11 + static_cast<int>(face);
        } else {
            return false;
        }
        return take(card.number == 10 ? 3 : 2, code);
    }

    bool atEnd() const { return rest_.empty(); }

private:
    std::size_t digitsFrom(std::size_t at) const {
        std::size_t end = at;
        while (end < rest_.size() && isDigit(rest_[end])) ++end;
        return end - at;
    }

    // Returns the length of the number at this position, or 0 if there is none. A fraction or
    // exponent counts only when digits follow it: "1e-05" has length 5, while "5." has length 1
    // and leaves the point behind, so that the caller's atEnd check fails.
    std::size_t numberFrom(std::size_t at) const {
        std::size_t end = at + digitsFrom(at);
        // A number must begin with a digit, which also keeps out spellings such as "inf", "nan"
        // and ".5" that strtod would accept.
        if (end == at) return 0;
        if (end < rest_.size() && rest_[end] == '.' && digitsFrom(end + 1) > 0) end += 1 + digitsFrom(end + 1);
        if (end + 1 < rest_.size() && rest_[end] == 'e' && (rest_[end + 1] == '+' || rest_[end + 1] == '-') &&
            digitsFrom(end + 2) > 0) {
            end += 2 + digitsFrom(end + 2);
        }
        return end - at;
    }

    // Length 0 means that the piece is not there; the line and the output then stay as they were.
    bool take(std::size_t length, std::string_view& taken) {
        if (length == 0) return false;
        taken = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }

    std::string_view rest_;
};

// The number as the nearest double; one beyond the doubles is infinite.
double valueOf(std::string_view number) { return std::strtod(std::string(number).c_str(), nullptr); }

}  // namespace

std::string DuoworthFile::read(int fd) {
    std::string wrong = console::readAll(fd, [this](std::string_view bytes) { return take(bytes); });
    return wrong.empty() ? finish() : wrong;
}

std::string DuoworthFile::parse(std::string_view bytes) {
    std::string wrong = take(bytes);
    return wrong.empty() ? finish() : wrong;
}

// A chunk may end anywhere in a line. The unfinished part waits in pending_ and the next chunk is
// appended to it, so the result does not depend on how the bytes were divided.
std::string DuoworthFile::take(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        pending_.append(bytes.substr(0, end));
        // Checked before the line's end has been found, so that input without newlines cannot make
        // pending_ grow with the file. The line is not yet counted at this point, hence the + 1 in
        // the message.
        if (pending_.size() > maxLineBytes) {
            return "line " + std::to_string(lineNumber_ + 1) + ": longer than " + std::to_string(maxLineBytes) +
                   " bytes, not a line of duoworth.txt";
        }
        if (end == std::string_view::npos) return "";
        bytes.remove_prefix(end + 1);
        const std::string line = std::move(pending_);
        // A moved-from string has no specified content, so it is cleared before the next line is
        // gathered in it.
        pending_.clear();
        std::string wrong = takeLine(line);
        if (!wrong.empty()) return wrong;
    }
    return "";
}

std::string DuoworthFile::takeLine(std::string_view line) {
    ++lineNumber_;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = "line " + std::to_string(lineNumber_);
    // Even an empty line is refused here. The newline that ends the Correct line itself starts no
    // further line, because finish passes on only a non-empty remainder.
    if (hasCorrect_) return where + ": text after the Correct line";
    std::string wrong;
    // A form returning true ends the search whether or not it found a fault; an empty message then
    // means that the line was accepted.
    for (const auto form : {&DuoworthFile::takeStart, &DuoworthFile::takeSummary, &DuoworthFile::takeCorrect}) {
        if ((this->*form)(line, where, wrong)) return wrong;
    }
    return where + ": not a line of duoworth.txt: '" + console::printable(shortened(line), false) + "'";
}

bool DuoworthFile::takeStart(std::string_view line, const std::string& where, std::string& wrong) {
    // The file's form has a blank before the '%', the console's none.
    const auto split = catalog::lines::splitWorthStart(line);
    if (!split) return false;
    Cursor cards(split->cards);
    Cursor valueText(split->value);
    Cursor percentageText(split->percentage);
    ChartCard first{};
    ChartCard second{};
    std::string_view firstCode, secondCode, value, percentage;
    // Until the whole line matches, nothing is stored and false is returned, so that the line can
    // still be tried as another form.
    if (!(cards.card(first, firstCode) && cards.literal(",") && cards.card(second, secondCode) && cards.atEnd() &&
          valueText.number(value) && valueText.atEnd() && percentageText.signedNumber(percentage) &&
          percentageText.atEnd())) {
        return false;
    }
    const bool fileForm = split->fileForm;
    const std::string cardList = std::string(firstCode) + "," + std::string(secondCode);
    // emplace leaves an existing entry alone, so for a repeated start it yields the line of the
    // first one. The key keeps the order of the cards: "C7,DK" and "DK,C7" are different starts.
    const auto [earlier, isNew] = seen_.emplace(cardList, lineNumber_);
    // The start value reads as the second number with the first as hundredths.
    const double expected = second.number + first.number / 100.0;
    // A number too large for a double becomes infinite and is then refused by the range check
    // below as above 100.
    const double winPercentage = valueOf(percentage);
    if (hasSummary_) {
        wrong = where + ": start line after the Combinations line";
    } else if (firstStart_ != 0 && fileForm != fileForm_) {
        wrong = where + (fileForm ? ": a blank before the '%', " : ": no blank before the '%', ") + "unlike line " +
                std::to_string(firstStart_);
    } else if (first.kind == second.kind && first.number == second.number) {
        wrong = where + ": start of a card with itself: " + cardList;
    } else if (!isNew) {
        wrong = where + ": start " + cardList + " is already on line " + std::to_string(earlier->second);
    } else if (std::fabs(valueOf(value) - expected) > 1e-3) {
        wrong = where + ": start value " + shortened(value) + " does not belong to " + cardList;
    } else if (!(winPercentage >= 0 && winPercentage <= 100)) {
        wrong = where + ": win percentage " + shortened(percentage) + " is " +
                (winPercentage < 0 ? "below 0" : "above 100");
    } else {
        // The first accepted start fixes the form that the later start lines must follow.
        if (firstStart_ == 0) {
            firstStart_ = lineNumber_;
            fileForm_ = fileForm;
        }
        // The class list, the total and the rounding allowance must grow together with seen_,
        // whose size is the divisor in averageFits.
        classes_[startClass(first, second)].push_back(winPercentage);
        total_ += winPercentage;
        rounding_ += halfLastDigit(winPercentage);
    }
    return true;
}

bool DuoworthFile::takeSummary(std::string_view line, const std::string& where, std::string& wrong) {
    const auto split = catalog::lines::splitSummary(line);
    // A second Combinations line is not claimed here, so that takeLine can refuse it like any line
    // of no known form.
    if (hasSummary_ || !split) return false;
    Cursor countText(split->count);
    Cursor averageText(split->average);
    std::string_view count, average;
    if (!(countText.digits(count) && countText.atEnd() && averageText.number(average) && averageText.atEnd())) {
        return false;
    }
    // The count is compared as text: it may have any number of digits.
    while (count.size() > 1 && count[0] == '0') count.remove_prefix(1);
    const double averageScore = valueOf(average);
    if (!(averageScore >= 0 && averageScore <= 100)) {
        wrong = where + ": average score " + shortened(average) + " is not between 0 and 100";
    } else if (count != std::to_string(seen_.size())) {
        wrong = where + ": Combinations: " + shortened(count) + ", but the file has " + std::to_string(seen_.size()) +
                " start lines";
    } else if (!seen_.empty() && !averageFits(averageScore)) {
        wrong = where + ": Average score: " + shortened(average) + "%, but the start lines average " +
                printed(total_ / static_cast<double>(seen_.size())) + "%";
    } else {
        // A copy is needed, since the line is a view of a string that lives only while this line
        // is handled.
        summary_ = line;
        hasSummary_ = true;
        summaryLine_ = lineNumber_;
    }
    return true;
}

bool DuoworthFile::takeCorrect(std::string_view line, const std::string& where, std::string& wrong) {
    const auto split = catalog::lines::splitCorrect(line);
    if (!split) return false;
    Cursor correctText(split->correct);
    Cursor incorrectText(split->incorrect);
    std::string_view correct, incorrect;
    if (!(correctText.number(correct) && correctText.atEnd() && incorrectText.number(incorrect) &&
          incorrectText.atEnd())) {
        return false;
    }
    const double judged = valueOf(correct) + valueOf(incorrect);
    if (!hasSummary_) {
        // Since the summary must come first, an accepted Correct line implies an accepted summary.
        wrong = where + ": Correct line without a Combinations line before it";
    } else if (judged != static_cast<double>(seen_.size())) {
        wrong = where + ": Correct and Incorrect add up to " + printed(judged) + ", not to the " +
                std::to_string(seen_.size()) + " combinations";
    } else {
        hasCorrect_ = true;
    }
    return true;
}

// The average duoworth prints is the mean of its unrounded percentages,
// each within half a printed digit of its line; the printed average is
// within half a digit of that mean.
bool DuoworthFile::averageFits(double printedAverage) const {
    // The caller makes sure that there is at least one start, as the count is a divisor here.
    const auto starts = static_cast<double>(seen_.size());
    const double linesAverage = total_ / starts;
    // If each start line may be off by h, rounding_ is the number of starts times h, and the
    // division gives h again. The printed average adds its own half digit.
    const double allowed = halfLastDigit(printedAverage) + rounding_ / starts;
    // The small factor and the constant leave room for floating-point error in the sums, so that a
    // difference right at the limit still passes.
    return std::fabs(printedAverage - linesAverage) <= allowed * (1 + 1e-9) + 1e-12;
}

std::string DuoworthFile::finish() {
    // A last line without a newline is still waiting here and gets the same checks as the others.
    if (!pending_.empty()) {
        const std::string line = std::move(pending_);
        pending_.clear();
        std::string wrong = takeLine(line);
        if (!wrong.empty()) return wrong;
    }
    if (!hasSummary_) return "no Combinations line";
    // Tested before the Correct line, so that a file without starts is refused for that reason
    // first.
    if (seen_.empty()) return "line " + std::to_string(summaryLine_) + ": no start lines before the Combinations line";
    if (!hasCorrect_) return "no Correct line after the Combinations line";
    return "";
}

}  // namespace chart
