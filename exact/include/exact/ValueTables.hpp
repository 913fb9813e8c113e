#pragma once

#include <ostream>
#include <string_view>

// The exact values as exactodds prints them: one table per program, the
// lines named as the program names them, in aligned columns.
namespace exact {

// Prints one statistics program's table; false for any other name.
bool printValues(std::string_view program, std::ostream& out);

}  // namespace exact
