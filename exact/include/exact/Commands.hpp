#pragma once

#include <functional>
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

// What a long command tells of its work, on the calling thread, a few
// times a second while it runs: the task ("10000000 random deals"), the
// work done and the whole; done equal to total when the work has ended.
using WorkReport = std::function<void(const std::string& task, double done, double total)>;

// Whether the first argument names one of these commands.
bool isCommand(const std::string& first);

CommandOutcome runCommand(const std::vector<std::string>& arguments, std::ostream& out, const WorkReport& report = {});

}  // namespace exact
