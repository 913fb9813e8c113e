#pragma once

#include <string>
#include <vector>

#include "ProgramRuns.hpp"

// A run of the built exactodds with these arguments and standard input.
inline ProcessResult exactodds(std::vector<std::string> arguments, const std::string& input = "",
                               const std::string& directory = "") {
    RunOptions options;
    options.arguments = std::move(arguments);
    options.input = input;
    options.directory = directory;
    return runProcess(programPath("exactodds"), options);
}
