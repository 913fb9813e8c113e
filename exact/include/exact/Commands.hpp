#pragma once

#include <ostream>
#include <string>
#include <vector>

// exactodds' commands beside the tables of these rules: "classes",
// "versus" and "--rules standard|these [PROGRAM]".
namespace exact {

struct CommandOutcome {
    int status = 0;
    std::string usageError;  // when the arguments are wrong: what is wrong, in one line
};

// Whether the first argument names one of these commands.
bool isCommand(const std::string& first);

CommandOutcome runCommand(const std::vector<std::string>& arguments, std::ostream& out);

}  // namespace exact
