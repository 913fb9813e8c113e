/*
 * Tests the facts against the rows one after another and gives the index of the first that fits,
 * or throws.
 */
#include "WritingTable.hpp"

#include <stdexcept>
#include <string>

namespace console::internal {

namespace {

bool fits(Is wanted, bool fact) { return wanted == Is::Any || (wanted == Is::Yes) == fact; }

}  // namespace

std::size_t decidingRule(const NameFacts& facts, std::span<const WritingRule> table) {
    for (std::size_t row = 0; row < table.size(); ++row) {
        const WritingRule& rule = table[row];
        // An errno of 0 also stands for not yet tried, so a Regular name with default facts fits
        // row 9, ReplaceWhole, until a failure is recorded.
        if (rule.kind == facts.kind && fits(rule.writable, facts.writable) && fits(rule.oneName, facts.oneName) &&
            fits(rule.carried, facts.carried) && fits(rule.temporaryMade, facts.temporaryError == 0) &&
            fits(rule.renamed, facts.renameError == 0)) {
            return row;
        }
    }
    throw std::logic_error("no row of the writing table fits the name of kind " +
                           std::to_string(static_cast<int>(facts.kind)));
}

}  // namespace console::internal
