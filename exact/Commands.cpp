/*
 * Runs the commands classes, versus and --rules from a list of argument strings that starts with
 * the command itself. runCommand picks the handler; classes and versus split their arguments with
 * optionsOf, while programTables reads its own by position. Bad input comes back as a
 * CommandOutcome of 2 with a message, and a completed run as an empty one.
 */
#include "exact/Commands.hpp"

#include <algorithm>

#include "StandardValues.hpp"
#include "Versus.hpp"
#include "exact/ClassTable.hpp"
#include "exact/ExactValues.hpp"
#include "exact/ValueTables.hpp"

namespace exact {

using namespace internal;

namespace {

// The options after the command's name: "--name value" pairs of the names
// given, in any order, each at most once.
struct Options {
    std::vector<std::pair<std::string, std::string>> given;
    std::vector<std::string> rest;
    std::string error;

    // The pointer leads into given, so it holds only while this Options lives and given does not
    // grow.
    const std::string* find(const std::string& name) const {
        for (const auto& [option, value] : given) {
            if (option == name) return &value;
        }
        return nullptr;
    }
};

// Parsing stops at the first error and returns what was read so far, so callers check error before
// they use anything else. Arguments without a leading -- may stand anywhere and keep their order
// in rest.
Options optionsOf(const std::vector<std::string>& arguments, std::size_t from, const std::vector<std::string>& names) {
    Options options;
    for (std::size_t i = from; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            options.rest.push_back(argument);
            continue;
        }
        if (std::find(names.begin(), names.end(), argument) == names.end()) {
            options.error = "unknown option " + argument;
        } else if (i + 1 == arguments.size()) {
            options.error = argument + " takes a value";
        } else if (options.find(argument) != nullptr) {
            options.error = argument + " given twice";
        } else {
            // The increment consumes the value whatever it looks like: in "--board --dead" the
            // text --dead becomes the value of --board and is not read as an option.
            options.given.emplace_back(argument, arguments[++i]);
        }
        if (!options.error.empty()) return options;
    }
    return options;
}

// Leaves game as it was when --rules is absent, so the caller's initial value is the default.
bool readGame(const Options& options, Game& game, std::string& error) {
    const std::string* rules = options.find("--rules");
    if (rules == nullptr) return true;
    const auto named = gameNamed(*rules);
    if (!named) {
        error = "--rules takes standard or these, not " + *rules;
        return false;
    }
    game = *named;
    return true;
}

CommandOutcome classes(const std::vector<std::string>& arguments, std::ostream& out) {
    const Options options = optionsOf(arguments, 1, {"--rules", "--board"});
    if (!options.error.empty()) return {2, options.error};
    if (!options.rest.empty()) return {2, "classes takes no argument " + options.rest[0]};
    Game game = Game::These;
    std::string error;
    if (!readGame(options, game, error)) return {2, error};
    const std::string* board = options.find("--board");
    if (board != nullptr && *board != "flop" && *board != "full")
        return {2, "--board takes flop or full, not " + *board};
    // Without --board the table is for 5 community cards, the same as full; flop means 3.
    printClasses(game, board != nullptr && *board == "flop" ? 3 : 5, out);
    return {};
}

// cards keeps the caller's value both when the option is absent, which is no error, and when its
// text cannot be read.
bool readCardsOption(const Options& options, const std::string& name, std::vector<int>& cards, std::string& error) {
    const std::string* text = options.find(name);
    if (text == nullptr) return true;
    const CardsRead read = readCards(*text);
    if (!read.error.empty()) {
        error = name + ": " + read.error;
        return false;
    }
    cards = read.cards;
    return true;
}

CommandOutcome versus(const std::vector<std::string>& arguments, std::ostream& out, const WorkReport& report) {
    const Options options = optionsOf(arguments, 1, {"--rules", "--board", "--dead"});
    if (!options.error.empty()) return {2, options.error};
    Matchup matchup;
    std::string error;
    // The chain stops at the first reader that fails, so error holds that reader's message.
    if (!readGame(options, matchup.game, error) || !readCardsOption(options, "--board", matchup.board, error) ||
        !readCardsOption(options, "--dead", matchup.dead, error)) {
        return {2, error};
    }
    for (const std::string& text : options.rest) {
        RangeRead read = readRange(text);
        if (!read.error.empty()) return {2, read.error};
        matchup.hands.push_back(std::move(read.range));
    }
    error = matchupError(matchup);
    if (!error.empty()) return {2, error};
    error = printMatchup(matchup, out, report);
    if (!error.empty()) return {2, error};
    return {};
}

// "--rules standard|these [PROGRAM]": the programs' tables under either game.
CommandOutcome programTables(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() < 2 || arguments.size() > 3) return {2, "--rules takes standard or these, then a program"};
    const auto game = gameNamed(arguments[1]);
    if (!game) return {2, "--rules takes standard or these, not " + arguments[1]};
    const auto print = [&](const std::string& program) {
        return *game == Game::Standard ? printStandardValues(program, out) : printValues(program, out);
    };
    // Only a program named by the user can be unknown; without one, the names come from
    // statisticsPrograms.
    if (arguments.size() == 3) {
        if (!print(arguments[2])) return {2, "unknown program or arguments: " + arguments[2]};
        return {};
    }
    for (const auto& program : statisticsPrograms()) print(program);
    return {};
}

}  // namespace

// Must accept the same words as runCommand. --rules is a command only in first place; after
// classes or versus it is an option.
bool isCommand(const std::string& first) { return first == "classes" || first == "versus" || first == "--rules"; }

// arguments must not be empty, as its first element is read unchecked.
CommandOutcome runCommand(const std::vector<std::string>& arguments, std::ostream& out, const WorkReport& report) {
    if (arguments[0] == "classes") return classes(arguments, out);
    if (arguments[0] == "versus") return versus(arguments, out, report);
    if (arguments[0] == "--rules") return programTables(arguments, out);
    return {2, "unknown command " + arguments[0]};
}

}  // namespace exact
