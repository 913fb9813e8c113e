/*
 * Checks the text a program printed against the form expected of it and collects its numbers as
 * measures, each beside the exact line it belongs to. parseRun picks the reading function by the
 * program's name; that function takes lines from a Reader in order and adds to the Run's measures.
 * The first failure is kept in the Reader, which from then on reports its end, so loops stop and
 * later steps cannot replace the message. Measures point into the blocks and the lines are views
 * of the text, so both must stay alive while they are used.
 */
#include "RunForms.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "Card.hpp"

namespace exact::internal {

namespace {

// The text's lines, taken one at a time; the first line that is not what
// the program writes there is recorded as `where`.
class Reader {
public:
    // Keeps empty lines, and adds none after a final line end: "a\n\n" gives "a" and "", while
    // "a\nb" gives "a" and "b" with unterminated_ set.
    explicit Reader(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            if (end == std::string_view::npos) unterminated_ = true;
            lines_.push_back(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
    }

    // A failure counts as the end too, which is what stops the reading loops.
    bool atEnd() const { return next_ >= lines_.size() || failed(); }
    bool failed() const { return !where.empty(); }
    // Counted from 1 and meant for the line not yet taken; for the line just taken it is one too
    // high.
    int lineNumber() const { return static_cast<int>(next_) + 1; }
    // An empty view stands for the end as well as for an empty line; atEnd() tells them apart.
    std::string_view peek() const { return atEnd() ? std::string_view() : lines_[next_]; }

    // The next line; fails when there is none, or it lacks its line end.
    std::optional<std::string_view> take(std::string_view expected) {
        if (atEnd()) {
            fail("the text ends here; expected " + std::string(expected));
            return std::nullopt;
        }
        // Only the last line can lack its line end. It is refused even when its words are right,
        // as the output may have been cut off within it.
        if (unterminated_ && next_ + 1 == lines_.size()) {
            fail("the line has no line end");
            return std::nullopt;
        }
        return lines_[next_++];
    }

    bool takeExactly(std::string_view line) {
        std::string expected(1, '"');
        expected.append(line).push_back('"');
        const auto taken = take(expected);
        if (taken && *taken != line) failBefore("expected " + expected);
        return !failed();
    }

    // Records the line just taken as the place of the failure.
    void failBefore(const std::string& text) {
        // Steps back so that the message bears the number of the line just taken. It must follow a
        // successful take, or next_ would point to an earlier line or wrap below zero.
        --next_;
        fail(text);
    }
    void fail(const std::string& text) {
        // Later failures mostly follow from the first, so only the first is kept.
        if (where.empty()) where = "line " + std::to_string(lineNumber()) + ": " + text;
    }

    std::string where;

private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
    bool unterminated_ = false;
};

// The whole text must be one finite number: "1e-05" passes, while "", "5 ", "+5" and "inf" do not.
std::optional<double> numberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The number that fills the whole of `line` after `before` and before
// `after`.
std::optional<std::string_view> numberBetween(std::string_view line, std::string_view before, std::string_view after) {
    // The length check keeps the two ends from overlapping: "A %" starts with "A " and ends with "
    // %", but its 3 characters are fewer than 4, and the length taken below would wrap.
    if (!line.starts_with(before) || !line.ends_with(after) || line.size() < before.size() + after.size()) {
        return std::nullopt;
    }
    const std::string_view number = line.substr(before.size(), line.size() - before.size() - after.size());
    if (!numberOf(number)) return std::nullopt;
    return number;
}

// The stream's default form has six significant digits and no trailing zeros: 12.10 gives "12.1".
std::string printed(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

struct Run {
    Reader in;
    std::vector<Measure> measures;

    // The number must have passed numberOf before, since its result is used unchecked here. The
    // line must be the one last taken, as the line number is worked out from the reader's place.
    void measure(const ExactLine& exact, std::string_view number, Measure::Test test = Measure::Test::Plain) {
        measures.push_back({&exact, *numberOf(number), std::string(number), in.lineNumber() - 1, test});
    }
    void notPrinted(const ExactLine& exact, Measure::Test test = Measure::Test::Plain) {
        measures.push_back({&exact, 0, "0", 0, test});
    }
};

// "NAME NUMBER<suffix>" lines, the names of the block in its order, each at
// most once; a name without a line counts 0. Stops at the first line that
// does not end with the suffix.
void readNames(Run& run, const ExactBlock& block, std::string_view suffix) {
    // The first name not yet accounted for. The search starts here, so a name that is repeated or
    // out of order is not found and fails. With names A, B, C and "C 2%" as first line, index is
    // 2, A and B are recorded as not printed, and next becomes 3.
    std::size_t next = 0;
    while (!run.in.atEnd() && run.in.peek().ends_with(suffix)) {
        // Can still fail inside the loop, when the last line has no line end.
        const auto taken = run.in.take("");
        if (!taken) return;
        const std::string_view line = *taken;
        const std::string_view name = line.substr(0, line.find(' '));
        std::size_t index = next;
        while (index < block.lines.size() && block.lines[index].label != name) ++index;
        const auto number = numberBetween(line, std::string(name) + " ", suffix);
        if (index == block.lines.size() || !number) {
            run.in.failBefore("expected \"NAME SHARE" + std::string(suffix) +
                              "\" with one of the hand names after the last one, in byte order");
            return;
        }
        for (; next < index; ++next) run.notPrinted(block.lines[next]);
        run.measure(block.lines[index], *number);
        next = index + 1;
    }
    for (; next < block.lines.size(); ++next) run.notPrinted(block.lines[next]);
}

// Adds nothing after a failure, since the reader then counts as ended.
void expectEnd(Run& run, std::string_view what) {
    if (!run.in.atEnd()) run.in.fail("expected " + std::string(what));
}

void readTwinodds(Run& run, const std::vector<ExactBlock>& blocks) {
    if (!run.in.takeExactly("Receiving pair as first hand statistics.")) return;
    // Every line of the block must be there, in its order, with the label directly after the
    // number.
    for (const ExactLine& exact : blocks[0].lines) {
        const auto line = run.in.take("\"NUMBER" + exact.label + "\"");
        if (!line) return;
        const auto number = numberBetween(*line, "", exact.label);
        if (!number) return run.in.failBefore("expected \"NUMBER" + exact.label + "\"");
        run.measure(exact, *number);
    }
    expectEnd(run, "the end after the Ace pair line");
}

void readHandcensus(Run& run, const std::vector<ExactBlock>& blocks) {
    // The header may be missing altogether, but once its first line begins, all three lines must
    // follow word for word.
    if (run.in.peek().starts_with("This statistics shows")) {
        for (const char* header : {"This statistics shows the score occurence of every player, not only winners.",
                                   "HighCard is around 17%. It means that 1/5 cards dealt is worthless because "
                                   "highcard is arround 2% win rate.",
                                   "Winning statistics are in wintally."}) {
            if (!run.in.takeExactly(header)) return;
        }
    }
    readNames(run, blocks[0], "%");
    expectEnd(run, "\"NAME SHARE%\" with one of the hand names after the last one, in byte order");
}

void readWintally(Run& run, const std::vector<ExactBlock>& blocks) {
    // The first line decides the form: with the heading, an empty line must also part the two
    // blocks; without it, the second block begins where the line ending changes.
    const bool console = run.in.peek().starts_with("Statistics on how big");
    if (console &&
        !(run.in.takeExactly("Statistics on how big the chance is you'll end up winning with certain score") &&
          run.in.takeExactly("Lower percentage is better to bet on. High percentage is chance you'll win "
                             "with this score") &&
          run.in.takeExactly(""))) {
        return;
    }
    // The block's title is the ending of its lines, which is how readNames knows where the first
    // block stops.
    readNames(run, blocks[0], blocks[0].title);
    if (console && !run.in.takeExactly("")) return;
    readNames(run, blocks[1], blocks[1].title);
    expectEnd(run, "\"NAME SHARE" + blocks[1].title + "\" with one of the hand names after the last one");
}

// "Combinations: N Average score: AVERAGE%"
void readSummary(Run& run, const ExactBlock& summary, std::size_t starts) {
    // The number of starts is part of the fixed text, so a summary with another count fails rather
    // than being measured.
    const std::string before = "Combinations: " + std::to_string(starts) + " Average score: ";
    const std::string form = "\"" + before + "AVERAGE%\"";
    const auto line = run.in.take(form);
    if (!line) return;
    const auto number = numberBetween(*line, before, "%");
    if (!number) return run.in.failBefore("expected " + form);
    run.measure(summary.lines[0], *number);
}

void readDuotally(Run& run, const std::vector<ExactBlock>& blocks) {
    for (const ExactLine& exact : blocks[0].lines) {
        const std::string form = "\"" + exact.label + " PERCENTAGE%\"";
        const auto line = run.in.take(form);
        if (!line) return;
        const auto number = numberBetween(*line, exact.label + " ", "%");
        if (!number) return run.in.failBefore("expected " + form);
        run.measure(exact, *number);
    }
    readSummary(run, blocks[1], blocks[0].lines.size());
    expectEnd(run, "the end after the summary line");
}

// Where each start's line is in the block, by its card list.
std::map<std::string_view, std::size_t> startIndex(const ExactBlock& starts) {
    // The keys are views of the block's labels, so the block must outlive the map.
    std::map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < starts.lines.size(); ++i) index.emplace(starts.lines[i].label, i);
    return index;
}

// A start line's card list: a start of the block not listed before, marked
// as seen; the block's size when it is none.
std::size_t takeStart(std::string_view line, const std::map<std::string_view, std::size_t>& index,
                      std::vector<bool>& seen) {
    const auto found = index.find(line.substr(0, line.find(' ')));
    if (found == index.end() || seen[found->second]) return seen.size();
    seen[found->second] = true;
    return found->second;
}

void readDuowinners(Run& run, const std::vector<ExactBlock>& blocks) {
    const auto index = startIndex(blocks[0]);
    std::vector<bool> seen(blocks[0].lines.size());
    // Lines may come in any order and starts may be missing; the summary line ends the list.
    while (!run.in.atEnd() && !run.in.peek().starts_with("Combinations: ")) {
        const auto line = run.in.take("");
        if (!line) return;
        const std::size_t start = takeStart(*line, index, seen);
        // takeStart gives seen.size() for an unknown or repeated start, which must not be used as
        // an index.
        const auto number =
            start < seen.size() ? numberBetween(*line, blocks[0].lines[start].label + " ", "%") : std::nullopt;
        if (!number) {
            return run.in.failBefore(
                "expected \"CARDS PERCENTAGE%\", a start of a C or S card with a D or H card not listed before");
        }
        run.measure(blocks[0].lines[start], *number, Measure::Test::PrintedAbove50);
    }
    readSummary(run, blocks[1], blocks[0].lines.size());
    expectEnd(run, "the end after the summary line");
    // A start without a line is a result too: it gets a test of its own, and the number of starts
    // printed is measured against the summary's second exact line.
    std::size_t printedStarts = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) run.notPrinted(blocks[0].lines[i], Measure::Test::NotPrinted);
        printedStarts += seen[i] ? 1 : 0;
    }
    run.measures.push_back({&blocks[1].lines[1], static_cast<double>(printedStarts), std::to_string(printedStarts), 0});
}

// duoworth's start value of a card list: the second card's number with the
// first card's as hundredths, as the program prints it.
std::string startValueText(std::string_view cards) {
    // Scores of 0.12 and 0.1 give 0.12 + 0.1 * 100, printed as "10.12". The line is compared with
    // this text character by character, so the formatting matters as much as the value.
    const std::size_t comma = cards.find(',');
    const Card first{std::string(cards.substr(0, comma))};
    const Card second{std::string(cards.substr(comma + 1))};
    return printed(first.score + second.score * 100);
}

// "CARDS VALUE PERCENTAGE%" on the console, "CARDS VALUE PERCENTAGE %" in
// the file: every line of a run in the form of its first.
void readWorthStart(Run& run, const ExactBlock& starts, const std::map<std::string_view, std::size_t>& index,
                    std::vector<bool>& seen, std::optional<bool>& fileForm) {
    const auto line = run.in.take("\"CARDS VALUE PERCENTAGE%\"");
    if (!line) return;
    const std::size_t start = takeStart(*line, index, seen);
    if (start == seen.size())
        return run.in.failBefore("expected \"CARDS VALUE PERCENTAGE%\" for a start not listed before");
    const std::string& cards = starts.lines[start].label;
    // Set by the first line and kept by the caller for the rest. A later line in the other form
    // fails: "55 %" read with "%" leaves "55 ", which is no number, and "55%" does not end with "
    // %".
    if (!fileForm) fileForm = line->ends_with(" %");
    const std::string before = cards + " " + startValueText(cards) + " ";
    const char* const after = *fileForm ? " %" : "%";
    const auto number = numberBetween(*line, before, after);
    if (!number) return run.in.failBefore("expected \"" + before + "PERCENTAGE" + after + "\"");
    run.measure(starts.lines[start], *number);
}

// "Correct: COUNT Incorrect: : COUNT", the two counts adding up to the
// starts.
void readCorrect(Run& run, const ExactLine& exact, std::size_t starts) {
    const std::string form = "\"Correct: COUNT Incorrect: : COUNT\" with counts adding up to " + std::to_string(starts);
    const auto line = run.in.take(form);
    if (!line) return;
    // The second count is read from here on, with the middle words as its fixed beginning.
    const std::size_t middle = line->find(" Incorrect: : ");
    const auto correct =
        middle == std::string_view::npos ? std::nullopt : numberBetween(line->substr(0, middle), "Correct: ", "");
    const auto incorrect =
        middle == std::string_view::npos ? std::nullopt : numberBetween(line->substr(middle), " Incorrect: : ", "");
    // The counts are read only once both are known to be there. As their sum is fixed, measuring
    // the correct one covers both.
    if (!correct || !incorrect || *numberOf(*correct) + *numberOf(*incorrect) != static_cast<double>(starts)) {
        return run.in.failBefore("expected " + form);
    }
    run.measure(exact, *correct);
}

void readDuoworth(Run& run, const std::vector<ExactBlock>& blocks) {
    const auto index = startIndex(blocks[0]);
    std::vector<bool> seen(blocks[0].lines.size());
    std::optional<bool> fileForm;
    // One line for each start and no start twice means that all are listed once, in any order, so
    // none is left to record as not printed.
    for (std::size_t i = 0; i < seen.size() && !run.in.failed(); ++i)
        readWorthStart(run, blocks[0], index, seen, fileForm);
    // After a failure these calls take no line and leave the first message in place.
    readSummary(run, blocks[1], seen.size());
    readCorrect(run, blocks[1].lines[1], seen.size());
    expectEnd(run, "the end after the Correct line");
}

}  // namespace

// The blocks must have the shape the program's reader expects, as blocks and summary lines are
// indexed without a check. On failure the measures read so far are returned along with the
// message; an empty message means the text was read to its end.
ParsedRun parseRun(std::string_view program, std::string_view text, const std::vector<ExactBlock>& blocks) {
    Run run{Reader(text), {}};
    if (program == "twinodds") readTwinodds(run, blocks);
    if (program == "handcensus") readHandcensus(run, blocks);
    if (program == "wintally") readWintally(run, blocks);
    if (program == "duotally") readDuotally(run, blocks);
    if (program == "duowinners") readDuowinners(run, blocks);
    if (program == "duoworth") readDuoworth(run, blocks);
    // The name lists accept a text without any line, as every name may be missing, so an empty
    // text has to be refused here. Where a reader has already failed on it, that message stays.
    if (text.empty()) run.in.fail("the text is empty");
    return {std::move(run.measures), run.in.where};
}

}  // namespace exact::internal
