/*
 * Turns typed cards, hands and ranges into card numbers and pairs of them, and turns cards back
 * into names for messages. readRange tries the whole text as random, then as two cards, then as a
 * comma list whose items each go through readHands, which tries cards, a dash range and a class in
 * that order. The helpers return their error as text, empty on success, and readRange puts the
 * item's name before it. The items' pairs meet in one ordered map, from which the range's sorted
 * pairs and their parallel shares are filled; shareOf relies on that order.
 */
#include "exact/tables/HandRanges.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "exact/vocabulary/Vocabulary.hpp"

namespace exact::internal {

namespace {

// These two change ASCII letters only and pass any other character through, so digits and signs
// can be given to them unchecked.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The number's place 0 (the 2) to 12 (the ace) of a rank letter, in
// either case; -1 for none.
int rankOf(char letter) {
    const std::size_t rank = rankLetters.find(upper(letter));
    return rank == std::string_view::npos ? -1 : static_cast<int>(rank);
}

// The number's place of a value as the programs write it ("10", "J") or as
// a rank ("T"), taken from the front of the text; -1 when there is none.
int valueAt(std::string_view text, std::size_t& at) {
    // "10" is two characters, so it is tried before the single rank letters; its place is 10 - 2 =
    // 8. `at` may equal the text's size, where substr gives an empty view, but must not pass it,
    // or substr throws.
    if (text.substr(at, 2) == "10") {
        at += 2;
        return 8;
    }
    if (at >= text.size()) return -1;
    const int rank = rankOf(text[at]);
    // `at` moves only past a rank that was found, so on -1 it still stands at the character that
    // failed.
    if (rank >= 0) ++at;
    return rank;
}

bool isSeparator(char c) { return c == ',' || c == ' '; }

}  // namespace

// Reads cards one after another, with or without separators between them: "AsKs", "As Ks" and
// "As,Ks" give the same two. An empty text gives no cards and no error, and a card given twice is
// kept twice, so callers check the count and the repeats themselves.
CardsRead readCards(std::string_view text) {
    CardsRead read;
    for (std::size_t at = 0; at < text.size();) {
        if (isSeparator(text[at])) {
            ++at;
            continue;
        }
        const std::size_t from = at;
        // The first character decides the card's form: a kind letter, matched as written, means
        // the value follows ("SA"); otherwise the value comes first and then a suit letter in
        // either case ("As", "10h"). Both searches yield the same suit index, so kindLetters and
        // suitLetters must keep one order.
        const std::size_t kind = kindLetters.find(text[at]);
        int number = -1;
        std::size_t suit = std::string_view::npos;
        if (kind != std::string_view::npos) {
            ++at;
            number = valueAt(text, at);
            suit = kind;
        } else {
            number = valueAt(text, at);
            if (number >= 0 && at < text.size()) {
                suit = suitLetters.find(lower(text[at]));
                ++at;
            }
        }
        if (number < 0 || suit == std::string_view::npos) {
            // The message quotes from the start of the failed card to the next separator: "AsKx"
            // reports "Kx". The cards read before it stay in the result, so `error` has to be
            // looked at first.
            std::size_t end = from;
            while (end < text.size() && !isSeparator(text[end])) ++end;
            read.error = "no card: " + std::string(text.substr(from, end - from));
            return read;
        }
        // A card is its suit's index times numbersPerKind plus its number's place; cardName undoes
        // this with the quotient and the remainder.
        read.cards.push_back(static_cast<int>(suit) * numbersPerKind + number);
    }
    return read;
}

std::string cardName(int card) {
    return std::string{rankLetters[static_cast<std::size_t>(card % numbersPerKind)],
                       suitLetters[static_cast<std::size_t>(card / numbersPerKind)]};
}

// Expects the smaller card first, as readRange stores its pairs. Without shares the answer is 1
// for whatever pair is asked, with no look at whether the range holds it.
double HoleRange::shareOf(int low, int high) const {
    if (shares.empty()) return 1;
    // The binary search needs `pairs` in ascending order, and the position found serves as the
    // index into `shares`. A pair not in a weighted range gets 0.
    const auto at = std::lower_bound(pairs.begin(), pairs.end(), std::pair{low, high});
    return at != pairs.end() && *at == std::pair{low, high} ? shares[static_cast<std::size_t>(at - pairs.begin())] : 0;
}

namespace {

using Pairs = std::vector<std::pair<int, int>>;

const std::string someForms = "as AsKs, AKs, TT+, 22-55, AQs-A8s, Ax or QQ@50";

// Drops spaces only, not tabs. The result is a view into the same characters, so it lasts no
// longer than they do.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isRandom(std::string_view text) {
    constexpr std::string_view random = "random";
    if (text.size() != random.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != random[i]) return false;
    }
    return true;
}

// A class as read: its higher and lower rank (the lower -1 for x, any other
// rank) and its suits: 's' one suit, 'o' two, ' ' either.
struct ClassForm {
    int high = -1;
    int low = -1;
    char suits = ' ';

    // Means something only once readClass has filled the form: a fresh one has -1 in both ranks
    // and would pass as a pair. A class with x has a real high rank and so is none.
    bool pair() const { return high == low; }
};

std::string rankName(int rank) { return rank < 0 ? "x" : std::string(1, rankLetters[static_cast<std::size_t>(rank)]); }

std::string nameOf(int high, int low, char suits) {
    return rankName(high) + rankName(low) + (suits == ' ' ? "" : std::string(1, suits));
}

std::string nameOf(const ClassForm& form) { return nameOf(form.high, form.low, form.suits); }

// A pair's name, the higher rank first, of one rank in the suits' order
// s h d c: "AsKd", "QsQh".
std::string pairName(int a, int b) {
    constexpr std::string_view suitOrder = "shdc";
    // The suit is taken from the card's written name, so the order in messages does not depend on
    // how the suits are numbered.
    const auto place = [&](int card) { return suitOrder.find(cardName(card)[1]); };
    const bool aFirst =
        a % numbersPerKind != b % numbersPerKind ? a % numbersPerKind > b % numbersPerKind : place(a) < place(b);
    return aFirst ? cardName(a) + cardName(b) : cardName(b) + cardName(a);
}

std::string noRank(char letter) {
    return "no rank " + std::string(1, letter) + " (ranks " + std::string(rankLetters) + ", x for any other)";
}

// The class a text of two ranks and perhaps s or o names, or why it names
// none; `suffix` follows the class in what would be understood.
std::string readClass(std::string_view text, const std::string& suffix, ClassForm& form) {
    // Each rank is one character here, so a ten is T and not "10" as in readCards.
    if (text.size() < 2 || text.size() > 3) return "no hand, class or range (" + someForms + ")";
    // x is tested apart from the ranks because rankOf gives -1 for it, which would otherwise be
    // reported as an unknown rank.
    const bool anyFirst = upper(text[0]) == 'X';
    const bool anySecond = upper(text[1]) == 'X';
    const int first = rankOf(text[0]);
    const int second = rankOf(text[1]);
    const std::string rest = text.size() == 3 ? std::string(1, lower(text[2])) : "";
    if (anyFirst && anySecond) return "x stands for the second rank only; any two cards: random";
    if (anyFirst) return second < 0 ? noRank(text[1]) : "x comes second: " + rankName(second) + "x" + rest + suffix;
    if (first < 0) return noRank(text[0]);
    if (!anySecond && second < 0) return noRank(text[1]);
    // The ranks are sorted, so "KA" reads as AK. The suits stay ' ' for now because the message
    // below builds its three suggestions, such as AKs, AKo and AK, from the bare name.
    form = anySecond ? ClassForm{first, -1, ' '} : ClassForm{std::max(first, second), std::min(first, second), ' '};
    if (!rest.empty()) {
        if (rest != "s" && rest != "o") {
            const std::string ranks = nameOf(form);
            return "after two ranks s (one suit) or o (two): " + ranks + "s" + suffix + ", " + ranks + "o" + suffix +
                   " or " + ranks + suffix;
        }
        if (form.pair()) return "a pair has no s or o: " + nameOf(form) + suffix;
        form.suits = rest[0];
    }
    return "";
}

// Every pair of cards of the two ranks with the suits.
void addPairs(int high, int low, char suits, Pairs& pairs) {
    // `a` is the suit of the high card and `b` of the low one. For a pair only b > a is kept,
    // which bars a card with itself and the same two cards in both orders. That leaves 6 pairs for
    // QQ, 4 for AKs, 12 for AKo and 16 for AK.
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            if ((high == low && b <= a) || (suits == 's' && a != b) || (suits == 'o' && a == b)) continue;
            const int x = a * numbersPerKind + high;
            const int y = b * numbersPerKind + low;
            pairs.emplace_back(std::min(x, y), std::max(x, y));
        }
    }
}

// Whether the text is two cards.
bool isTwoCards(std::string_view text) {
    const CardsRead read = readCards(text);
    return read.error.empty() && read.cards.size() == 2;
}

// The class two cards fall in: "AKs" for AsKs.
std::string classOfCards(std::string_view text) {
    // Call only after isTwoCards has accepted the text: the two cards are taken without a check.
    const CardsRead read = readCards(text);
    const int a = read.cards[0];
    const int b = read.cards[1];
    return classLabel(std::max(a % numbersPerKind, b % numbersPerKind),
                      std::min(a % numbersPerKind, b % numbersPerKind), a / numbersPerKind == b / numbersPerKind);
}

// The classes from one end of a dash range to the other, or why they make
// none.
std::string readDashRange(std::string_view from, std::string_view to, Pairs& pairs) {
    std::string joins = "a dash range joins two classes, as 22-55 or AQs-A8s";
    // readHands splits at the first dash, so a further one, as in 22-55-77, shows up in `to`.
    if (from.empty() || to.empty() || to.find('-') != std::string_view::npos) return joins;
    if (from.ends_with('+') || to.ends_with('+')) return joins + ", without +";
    // Tested before readClass, which would turn away four characters such as AsKs with only its
    // general message.
    if (isTwoCards(from) || isTwoCards(to)) {
        return "a dash range joins classes, not cards; a list of hands: " + std::string(from) + "," + std::string(to);
    }
    ClassForm a;
    ClassForm b;
    for (const auto& [text, form] : {std::pair{from, &a}, std::pair{to, &b}}) {
        std::string error = readClass(text, "", *form);
        if (!error.empty()) return error;
    }
    if (a.low < 0 || b.low < 0) return "x takes no dash range: " + nameOf(a.low < 0 ? a : b) + " is every other rank";
    if (a.pair() && b.pair()) {
        // The ends may come in either order: 55-22 gives the same as 22-55, ranks 0 to 3, 4 times
        // 6 = 24 pairs.
        for (int rank = std::min(a.high, b.high); rank <= std::max(a.high, b.high); ++rank)
            addPairs(rank, rank, ' ', pairs);
        return "";
    }
    if (a.pair() || b.pair())
        return "a dash range joins two pairs or two classes of one higher rank, as 22-55 or AQs-A8s";
    // The suggestion puts the first class's high rank on the second: AQs-K8s becomes AQs-A8s. When
    // the second's low rank is not below that high rank, as in T8s-AQs, no such class exists and a
    // fixed example is shown.
    if (a.high != b.high) {
        if (b.low >= a.high) return "a dash range keeps its first card, as AQs-A8s";
        return "a dash range keeps its first card: " + nameOf(a) + "-" + nameOf(a.high, b.low, a.suits);
    }
    if (a.suits != b.suits) return "a dash range keeps its suits: " + nameOf(a) + "-" + nameOf(b.high, b.low, a.suits);
    // Both ends are lower than the shared high rank, so the loop never reaches a pair. AQs-A8s
    // runs over ranks 6 to 10, five classes of 4 pairs, 20 in all.
    for (int low = std::min(a.low, b.low); low <= std::max(a.low, b.low); ++low) addPairs(a.high, low, a.suits, pairs);
    return "";
}

// The pairs of one item without its weight, or why it names none.
std::string readHands(std::string_view hand, Pairs& pairs) {
    // Appends to `pairs` only when it succeeds; on an error nothing has been added.
    const CardsRead cards = readCards(hand);
    if (cards.error.empty()) {
        if (cards.cards.size() > 2) {
            return "a hand is two cards, not " + std::to_string(cards.cards.size()) +
                   "; a list of hands takes commas, as AsKs,QsJs";
        }
        if (cards.cards.size() < 2) return "a hand is two cards, not " + std::to_string(cards.cards.size());
        if (cards.cards[0] == cards.cards[1]) return "a hand is two different cards";
        pairs.emplace_back(std::min(cards.cards[0], cards.cards[1]), std::max(cards.cards[0], cards.cards[1]));
        return "";
    }
    const std::size_t dash = hand.find('-');
    // The dash is looked for before the + is taken off, so that 22-55+ gets the dash range's own
    // message.
    if (dash != std::string_view::npos) return readDashRange(hand.substr(0, dash), hand.substr(dash + 1), pairs);
    const bool plus = hand.ends_with('+');
    if (plus) hand.remove_suffix(1);
    if (plus && isTwoCards(hand)) return "+ follows a class: " + classOfCards(hand) + "+";
    ClassForm form;
    // The + goes along as the suffix, so that a suggested spelling keeps it.
    std::string error = readClass(hand, plus ? "+" : "", form);
    if (!error.empty()) return error;
    if (form.low < 0) {
        if (plus) return "x takes no +: " + nameOf(form) + " is every other rank";
        // The other rank may be higher too: Kx includes AK. The rank itself is skipped, since KK
        // is a pair, which leaves 12 ranks of 16 pairs, 192 without s or o.
        for (int low = 0; low < numbersPerKind; ++low) {
            if (low != form.high) addPairs(form.high, low, form.suits, pairs);
        }
    } else if (!plus) {
        addPairs(form.high, form.low, form.suits, pairs);
    } else if (form.pair()) {
        // TT+: every pair from TT to AA.
        for (int rank = form.high; rank < numbersPerKind; ++rank) addPairs(rank, rank, ' ', pairs);
    } else {
        // A2s+: the lower rank up to just below the higher one.
        for (int low = form.low; low < form.high; ++low) addPairs(form.high, low, form.suits, pairs);
    }
    return "";
}

// A weight in percent, digits with perhaps a point and more digits, from 0
// to 100; -1 when the text is none.
double percentOf(std::string_view text) {
    // Counting digits and points first refuses signs, exponents, blanks and words such as inf and
    // nan, some of which from_chars would accept.
    const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto points = std::count(text.begin(), text.end(), '.');
    if (digits == 0 || points > 1 || static_cast<std::size_t>(digits + points) != text.size()) return -1;
    double percent = -1;
    const auto [end, failed] =
        std::from_chars(text.data(), text.data() + text.size(), percent, std::chars_format::fixed);
    if (failed != std::errc{} || end != text.data() + text.size() || percent > 100) return -1;
    return percent;
}

std::string percentText(double percent) {
    std::ostringstream text;
    // A stream writes 50 as "50%", where std::to_string would give "50.000000%".
    text << percent << '%';
    return text.str();
}

}  // namespace

RangeRead readRange(std::string_view text) {
    RangeRead read;
    read.range.text = std::string(text);
    const std::string_view whole = trimmed(text);
    if (isRandom(whole)) {
        read.range.random = true;
        // Lists each pair once, smaller card first and in ascending order, 52 * 51 / 2 = 1326 for
        // a full deck. No shares are set, so each counts in full.
        for (int a = 0; a < deckSize; ++a) {
            for (int b = a + 1; b < deckSize; ++b) read.range.pairs.emplace_back(a, b);
        }
        return read;
    }
    // Two cards as the whole hand, the programs' codes "SA,SK" among them.
    const CardsRead cards = readCards(whole);
    // This must come before the split at commas, which would make two one-card items of "SA,SK"
    // and refuse both. One card given twice goes on to the list below, where readHands refuses it.
    if (cards.error.empty() && cards.cards.size() == 2 && cards.cards[0] != cards.cards[1]) {
        read.range.pairs.emplace_back(std::min(cards.cards[0], cards.cards[1]),
                                      std::max(cards.cards[0], cards.cards[1]));
        return read;
    }
    if (whole.empty()) {
        read.error = "an empty hand: two cards, a class or a range, " + someForms;
        return read;
    }
    // Each pair's weight, in percent.
    std::map<std::pair<int, int>, double> percents;
    Pairs pairs;
    // `<=` gives a trailing comma one more pass: in "AKs," the second starts at 4, the size, and
    // finds an empty item. A last item without a comma sets `start` to the size plus 1, which ends
    // the loop.
    for (std::size_t start = 0; start <= whole.size();) {
        const std::size_t end = std::min(whole.find(',', start), whole.size());
        const std::string_view item = trimmed(whole.substr(start, end - start));
        start = end + 1;
        const std::string named(item);
        if (item.empty()) {
            // A list typed with blanks and no quotes reaches here as its
            // pieces, the first ending in a comma.
            read.error = std::string(whole) + (start > whole.size()
                                                   ? ": nothing after the last comma; a list with blanks is one "
                                                     "argument, in quotes: \"AKs, QQ\""
                                                   : ": an empty item; items are separated by one comma");
            return read;
        }
        const std::size_t at = item.find('@');
        // Without an @, `at` is npos and substr takes the whole item. Blanks around the @ are
        // allowed: "QQ @ 50".
        const std::string_view hand = trimmed(item.substr(0, at));
        if (isRandom(hand)) {
            read.error = named + ": random stands alone, with no weight and no other item";
            return read;
        }
        double percent = 100;
        if (at != std::string_view::npos) {
            percent = percentOf(trimmed(item.substr(at + 1)));
            // Comes before the check of the percentage, so "@50" and "@" are both told that the
            // hand is missing.
            if (hand.empty()) {
                read.error = named + ": a weight follows a hand, as QQ@50";
                return read;
            }
            if (percent < 0) {
                read.error = named + ": a weight is a percentage from 0 to 100, as " + std::string(hand) + "@50";
                return read;
            }
        }
        pairs.clear();
        const std::string error = readHands(hand, pairs);
        if (!error.empty()) {
            read.error = named + ": " + error;
            return read;
        }
        for (const auto& pair : pairs) {
            // emplace keeps the weight already there, so items may overlap if they agree:
            // "AKs,AsKs" passes, while "AKs@50,AsKs" stops with 50% against 100%. A weight of 0 is
            // stored as well, so it too can conflict.
            const auto [known, added] = percents.emplace(pair, percent);
            if (!added && known->second != percent) {
                read.error = named + ": " + pairName(pair.first, pair.second) + " is given " +
                             percentText(known->second) + " and " + percentText(percent) +
                             "; give each pair one weight";
                return read;
            }
        }
    }
    // When all weights are 100, `shares` stays empty and shareOf answers 1. One other weight, even
    // a 0, makes shares be written for all pairs kept.
    const bool weighted = std::any_of(percents.begin(), percents.end(), [](const auto& p) { return p.second != 100; });
    // The map runs in ascending order with each pair once, which gives shareOf its sorted list,
    // and both pushes in one pass keep `shares` parallel to `pairs`. Pairs of weight 0 are left
    // out of both.
    for (const auto& [pair, percent] : percents) {
        if (percent == 0) continue;
        read.range.pairs.push_back(pair);
        if (weighted) read.range.shares.push_back(percent / 100);
    }
    if (read.range.pairs.empty()) read.error = std::string(whole) + ": every weight is 0, no pair to deal";
    return read;
}

}  // namespace exact::internal
