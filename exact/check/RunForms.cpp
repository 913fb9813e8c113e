#include "exact/check/RunForms.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "Card.hpp"
#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "exact/check/PrintedNumber.hpp"
#include "exact/tables/StartValues.hpp"

namespace exact::internal {

namespace lines = catalog::lines;
using catalog::Program;

namespace {

// The text's lines, taken one at a time; the first line that is not what
// the program writes there is recorded as `where`.
class Reader {
public:
    explicit Reader(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            if (end == std::string_view::npos) unterminated_ = true;
            lines_.push_back(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
    }

    bool atEnd() const { return next_ >= lines_.size() || failed(); }
    bool failed() const { return !where.empty(); }
    int lineNumber() const { return static_cast<int>(next_) + 1; }
    std::string_view peek() const { return atEnd() ? std::string_view() : lines_[next_]; }

    // The next line; fails when there is none, or it lacks its line end.
    std::optional<std::string_view> take(std::string_view expected) {
        if (atEnd()) {
            fail("the text ends here; expected " + std::string(expected));
            return std::nullopt;
        }
        if (unterminated_ && next_ + 1 == lines_.size()) {
            fail("the line has no line end");
            return std::nullopt;
        }
        return lines_[next_++];
    }

    bool takeExactly(std::string_view line) {
        std::string expected(1, '"');
        expected.append(line).push_back('"');
        if (line.empty()) expected = "an empty line";
        const auto taken = take(expected);
        if (taken && *taken != line) failBefore("expected " + expected);
        return !failed();
    }

    // Records the line just taken as the place of the failure.
    void failAt(int line, const std::string& text) {
        if (where.empty()) where = "line " + std::to_string(line) + ": " + text;
    }
    void failBefore(const std::string& text) {
        --next_;
        fail(text);
    }
    void fail(const std::string& text) {
        if (where.empty()) where = "line " + std::to_string(lineNumber()) + ": " + text;
    }

    std::string where;

private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
    bool unterminated_ = false;
};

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
    if (!line.starts_with(before) || !line.ends_with(after) || line.size() < before.size() + after.size()) {
        return std::nullopt;
    }
    const std::string_view number = line.substr(before.size(), line.size() - before.size() - after.size());
    if (!numberOf(number)) return std::nullopt;
    return number;
}

// Whether `value`, the number printed, agrees with `computed`, what the lines
// it sums give, to the printed precision.
bool agrees(double value, double computed, double slack = 0) {
    return std::fabs(value - computed) <= (halfLastDigit(computed) + slack) * (1 + 1e-9) + 1e-12;
}

// Whether `line` begins as `heading` does: a console text is told from a
// file by the first 21 bytes of its heading ("This statistics shows",
// "Statistics on how big"), then read whole.
bool startsLike(std::string_view line, std::string_view heading) {
    constexpr std::size_t telling = 21;
    return line.starts_with(heading.substr(0, telling));
}

// The text in double quotes.
std::string quoted(std::string_view text) {
    std::string out(1, '"');
    out.append(text);
    out.push_back('"');
    return out;
}

struct Run {
    Program program;
    Reader in;
    std::vector<Measure> measures;

    void add(const ExactLine& exact, std::string_view number, Measure::Test test, long count) {
        measures.push_back({&exact, *numberOf(number), std::string(number), in.lineNumber() - 1, test, count});
    }
    // A number that is no count: the program's very text for a value from
    // `lowest` to `highest`.
    void measure(const ExactLine& exact, std::string_view number, double lowest = 0, double highest = 100) {
        const double value = *numberOf(number);
        if (printed(value) != number || value < lowest || value > highest || (value == 0 && std::signbit(value))) {
            return in.failBefore(quoted(number) + " is no number the program prints here (" + printed(lowest) + " to " +
                                 printed(highest) + ", six significant digits)");
        }
        add(exact, number, Measure::Test::Plain, -1);
    }
    // A share of a whole count of `trials`, as the program prints it.
    void measureShare(const ExactLine& exact, std::string_view number, Measure::Test test = Measure::Test::Plain) {
        const int trials = exact.spread.trials;
        // Clamped first: a number far beyond any count has no long near it.
        const double scaled = std::clamp(*numberOf(number) / 100 * trials, -1.0, trials + 1.0);
        const long near = std::lround(scaled);
        for (long count = std::max(0L, near - 1); count <= std::min<long>(trials, near + 1); ++count) {
            if (printed(shareOf(program, count)) == number) return add(exact, number, test, count);
        }
        const long shown = std::clamp<long>(near, 0, trials);
        in.failBefore(quoted(number) + " is no count out of " + std::to_string(trials) + " as the program prints it (" +
                      std::to_string(shown) + " of them is " + printed(shareOf(program, shown)) + ")");
    }
    // A whole count from 0 to `most`.
    void measureCount(const ExactLine& exact, std::string_view number, long most) {
        const double value = *numberOf(number);
        const long count = std::lround(value);
        if (count < 0 || count > most || printed(static_cast<double>(count)) != number) {
            return in.failBefore(quoted(number) + " is no whole count from 0 to " + std::to_string(most));
        }
        add(exact, number, Measure::Test::Plain, count);
    }
    void notPrinted(const ExactLine& exact, Measure::Test test = Measure::Test::Plain) {
        measures.push_back({&exact, 0, "0", 0, test, 0});
    }
};

// Where a block of names stopped: the line after its last, and whether the
// text ends there.
struct BlockEnd {
    int nextLine;
    bool textEnded;
};

// "NAME NUMBER<suffix>" lines, the names of the block in its order, each at
// most once; a name without a line counts 0. Stops at the first line that
// does not end with the suffix.
BlockEnd readNames(Run& run, const ExactBlock& block, std::string_view suffix) {
    std::size_t next = 0;
    while (!run.in.atEnd() && run.in.peek().ends_with(suffix)) {
        const auto taken = run.in.take("");
        if (!taken) break;
        const std::string_view line = *taken;
        const std::string_view name = line.substr(0, line.find(' '));
        std::size_t index = next;
        while (index < block.lines.size() && block.lines[index].label != name) ++index;
        const auto number = numberBetween(line, std::string(name) + " ", suffix);
        if (index == block.lines.size() || !number) {
            run.in.failBefore("expected \"NAME SHARE" + std::string(suffix) +
                              "\" with one of the hand names after the last one, in byte order");
            break;
        }
        for (; next < index; ++next) run.notPrinted(block.lines[next]);
        run.measureShare(block.lines[index], *number);
        next = index + 1;
    }
    for (; next < block.lines.size(); ++next) run.notPrinted(block.lines[next]);
    return {run.in.lineNumber(), run.in.atEnd() && !run.in.failed()};
}

// Every hand or deal has exactly one name: the counts of the block from
// `from` to `to` add up to all. A text that ends short of them before the
// block's last name ends too soon; else the block's last line is at fault,
// or where the block belongs when it has none.
void expectAll(Run& run, std::size_t from, std::size_t to, long all, const BlockEnd& end, std::string_view suffix) {
    long sum = 0;
    int last = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += run.measures[i].count;
        last = std::max(last, run.measures[i].line);
    }
    if (run.in.failed() || sum == all) return;
    const std::string lines =
        "\"NAME SHARE" + std::string(suffix) + "\" lines whose counts add up to " + std::to_string(all);
    const bool lastNamePrinted = to > from && run.measures[to - 1].line != 0;
    if (end.textEnded && sum < all && !lastNamePrinted) {
        run.in.failAt(end.nextLine, "the text ends here; expected " + lines +
                                        (last == 0 ? "" : " (those above add up to " + std::to_string(sum) + ")"));
    } else if (last == 0) {
        run.in.failAt(end.nextLine, "expected " + lines);
    } else {
        run.in.failAt(last, "the lines' counts add up to " + std::to_string(sum) + ", not " + std::to_string(all));
    }
}

void expectEnd(Run& run, std::string_view what) {
    if (!run.in.atEnd()) run.in.fail("expected " + std::string(what));
}

void readTwinodds(Run& run, const std::vector<ExactBlock>& blocks) {
    if (!run.in.takeExactly(lines::pairHeading)) return;
    for (const ExactLine& exact : blocks[0].lines) {
        const auto line = run.in.take("\"NUMBER" + exact.label + "\"");
        if (!line) return;
        const auto number = numberBetween(*line, "", exact.label);
        if (!number) return run.in.failBefore("expected \"NUMBER" + exact.label + "\"");
        const bool difference = &exact == &blocks[0].lines[2];
        run.measure(exact, *number, difference ? -100 : 0, 100);
        if (run.in.failed()) return;
        if (difference) {
            const double first = run.measures[0].value;
            const double second = run.measures[1].value;
            if (!agrees(run.measures[2].value, first - second, halfLastDigit(first) + halfLastDigit(second))) {
                return run.in.failBefore("the difference is not the first number less the second (" +
                                         printed(first - second) + ")");
            }
        }
    }
    expectEnd(run, "the end after the Ace pair line");
}

void readHandcensus(Run& run, const std::vector<ExactBlock>& blocks) {
    if (startsLike(run.in.peek(), lines::censusHeading[0])) {
        for (const std::string_view header : lines::censusHeading) {
            if (!run.in.takeExactly(header)) return;
        }
    }
    const BlockEnd end = readNames(run, blocks[0], lines::censusSuffix);
    expectEnd(run, "\"NAME SHARE" + std::string(lines::censusSuffix) +
                       "\" with one of the hand names after the last one, in byte order");
    expectAll(run, 0, run.measures.size(), blocks[0].lines[0].spread.trials, end, lines::censusSuffix);
}

void readWintally(Run& run, const std::vector<ExactBlock>& blocks) {
    const bool console = startsLike(run.in.peek(), lines::tallyHeading[0]);
    if (console && !(run.in.takeExactly(lines::tallyHeading[0]) && run.in.takeExactly(lines::tallyHeading[1]) &&
                     run.in.takeExactly(""))) {
        return;
    }
    const BlockEnd showdown = readNames(run, blocks[0], blocks[0].title);
    if (console && !run.in.takeExactly("")) return;
    const std::size_t flop = run.measures.size();
    const BlockEnd flopEnd = readNames(run, blocks[1], blocks[1].title);
    expectEnd(run, "\"NAME SHARE" + blocks[1].title + "\" with one of the hand names after the last one");
    expectAll(run, 0, flop, blocks[0].lines[0].spread.trials, showdown, blocks[0].title);
    expectAll(run, flop, run.measures.size(), blocks[1].lines[0].spread.trials, flopEnd, blocks[1].title);
}

// "Combinations: N Average score: AVERAGE%", the average of the starts'
// percentages: those printed, summed in their order, and for duowinners the
// unprinted ones, each below 50.
void readSummary(Run& run, const ExactBlock& summary, std::size_t starts) {
    const std::string before =
        std::string(lines::combinations) + std::to_string(starts) + std::string(lines::averageScore);
    const std::string form = "\"" + before + "AVERAGE" + std::string(lines::averageSuffix) + "\"";
    const auto line = run.in.take(form);
    if (!line) return;
    const auto split = lines::splitSummary(*line);
    if (!split || split->count != std::to_string(starts) || !numberOf(split->average)) {
        return run.in.failBefore("expected " + form);
    }
    const std::string_view number = split->average;
    double total = 0;
    std::size_t shown = 0;
    for (const Measure& measure : run.measures) {
        total += shareOf(run.program, measure.count);
        ++shown;
    }
    const auto count = static_cast<double>(starts);
    const double unprintedMost = shareOf(run.program, leastCountAbove50() - 1);
    const double least = total / count;
    const double most = (total + static_cast<double>(starts - shown) * unprintedMost) / count;
    run.measure(summary.lines[0], number);
    if (run.in.failed()) return;
    const double average = *numberOf(number);
    if (!agrees(average, std::clamp(average, least, most))) {
        run.in.failBefore(least == most
                              ? "the average of the lines above is " + printed(least)
                              : "the lines above give an average from " + printed(least) + " to " + printed(most));
    }
}

void readDuotally(Run& run, const std::vector<ExactBlock>& blocks) {
    for (const ExactLine& exact : blocks[0].lines) {
        const std::string form = "\"" + exact.label + " PERCENTAGE" + std::string(lines::startSuffix) + "\"";
        const auto line = run.in.take(form);
        if (!line) return;
        const auto number = numberBetween(*line, exact.label + " ", lines::startSuffix);
        if (!number) return run.in.failBefore("expected " + form);
        run.measureShare(exact, *number);
        if (run.in.failed()) return;
    }
    readSummary(run, blocks[1], blocks[0].lines.size());
    expectEnd(run, "the end after the summary line");
}

// Where each start's line is in the block, by its card list.
std::map<std::string_view, std::size_t> startIndex(const ExactBlock& starts) {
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
    while (!run.in.atEnd() && !run.in.peek().starts_with(lines::combinations)) {
        const auto line = run.in.take("");
        if (!line) return;
        const std::size_t start = takeStart(*line, index, seen);
        const auto number = start < seen.size()
                                ? numberBetween(*line, blocks[0].lines[start].label + " ", lines::startSuffix)
                                : std::nullopt;
        if (!number) {
            return run.in.failBefore(
                "expected \"CARDS PERCENTAGE%\", a start of a C or S card with a D or H card not listed before");
        }
        run.measureShare(blocks[0].lines[start], *number, Measure::Test::PrintedAbove50);
        if (run.in.failed()) return;
        if (run.measures.back().count < leastCountAbove50())
            return run.in.failBefore(quoted(std::string(*number) + "%") + " is not above 50; only those are printed");
    }
    readSummary(run, blocks[1], blocks[0].lines.size());
    expectEnd(run, "the end after the summary line");
    std::size_t printedStarts = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) run.notPrinted(blocks[0].lines[i], Measure::Test::NotPrinted);
        printedStarts += seen[i] ? 1 : 0;
    }
    run.measures.push_back({&blocks[1].lines[1], static_cast<double>(printedStarts), std::to_string(printedStarts), 0,
                            Measure::Test::Plain, static_cast<long>(printedStarts)});
}

// duoworth's start value of a card list: the second card's number with the
// first card's as hundredths, as the program prints it.
std::string startValueText(std::string_view cards) {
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
    const auto split = lines::splitWorthStart(*line);
    if (!fileForm) fileForm = line->ends_with(lines::worthFileSuffix);
    const std::string value = startValueText(cards);
    if (!split || split->value != value || split->fileForm != *fileForm || !numberOf(split->percentage)) {
        const std::string_view after = *fileForm ? lines::worthFileSuffix : lines::startSuffix;
        return run.in.failBefore("expected \"" + cards + " " + value + " PERCENTAGE" + std::string(after) + "\"");
    }
    run.measureShare(starts.lines[start], split->percentage);
}

// duoworth's "both cards 7 or higher".
bool isHigh(std::string_view cards) {
    const std::size_t comma = cards.find(',');
    return catalog::isHighStart(Card(std::string(cards.substr(0, comma))).number,
                                Card(std::string(cards.substr(comma + 1))).number);
}

// "Correct: COUNT Incorrect: : COUNT", the two counts adding up to the
// starts.
void readCorrect(Run& run, const ExactLine& exact, std::size_t starts) {
    const std::string form = "\"Correct: COUNT Incorrect: : COUNT\" with counts adding up to " + std::to_string(starts);
    const auto line = run.in.take(form);
    if (!line) return;
    const auto split = lines::splitCorrect(*line);
    const auto correct = split ? numberOf(split->correct) : std::nullopt;
    const auto incorrect = split ? numberOf(split->incorrect) : std::nullopt;
    if (!correct || !incorrect || *correct + *incorrect != static_cast<double>(starts)) {
        return run.in.failBefore("expected " + form);
    }
    long judged = 0;
    for (std::size_t i = 0; i + 1 < run.measures.size(); ++i) {
        const Measure& measure = run.measures[i];
        judged += isHigh(measure.exact->label) && measure.count >= leastCountAbove50() ? 1 : 0;
    }
    run.measureCount(exact, split->correct, static_cast<long>(starts));
    if (!run.in.failed() && printed(*incorrect) != split->incorrect) {
        return run.in.failBefore(quoted(split->incorrect) + " is no whole count from 0 to " + std::to_string(starts));
    }
    if (!run.in.failed() && run.measures.back().count != judged) {
        run.in.failBefore("the lines above have " + std::to_string(judged) +
                          " starts of both cards 7 or higher above 50");
    }
}

void readDuoworth(Run& run, const std::vector<ExactBlock>& blocks) {
    const auto index = startIndex(blocks[0]);
    std::vector<bool> seen(blocks[0].lines.size());
    std::optional<bool> fileForm;
    for (std::size_t i = 0; i < seen.size() && !run.in.failed(); ++i)
        readWorthStart(run, blocks[0], index, seen, fileForm);
    if (run.in.failed()) return;
    readSummary(run, blocks[1], seen.size());
    readCorrect(run, blocks[1].lines[1], seen.size());
    expectEnd(run, "the end after the Correct line");
}

}  // namespace

double shareOf(Program program, long count) {
    const auto c = static_cast<double>(count);
    constexpr auto deals = static_cast<double>(catalog::tallyDeals);
    switch (program) {
        case Program::Handcensus: return c / deals / catalog::tallyPlayers * 100;
        case Program::Wintally: return c / deals * 100;
        default: return c / static_cast<double>(catalog::startCountedDeals) * 100;
    }
}

ParsedRun parseRun(Program program, std::string_view text, const std::vector<ExactBlock>& blocks) {
    Run run{program, Reader(text), {}};
    if (text.empty()) run.in.fail("the text is empty");
    switch (program) {
        case Program::Twinodds: readTwinodds(run, blocks); break;
        case Program::Handcensus: readHandcensus(run, blocks); break;
        case Program::Wintally: readWintally(run, blocks); break;
        case Program::Duotally: readDuotally(run, blocks); break;
        case Program::Duowinners: readDuowinners(run, blocks); break;
        case Program::Duoworth: readDuoworth(run, blocks); break;
        default: break;
    }
    return {std::move(run.measures), run.in.where};
}

}  // namespace exact::internal
