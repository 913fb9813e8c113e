// The run check of exactodds, from any bytes: the first byte picks one of
// the six statistics programs, the second where the text is cut in two as
// it is read, the rest is the run's text. A text read whole is the bytes
// taken; a text accepted holds each number once, counts within their
// program's deals, and checks to a verdict.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Fuzz.hpp"
#include "exact/check/RunCheck.hpp"
#include "exact/check/RunForms.hpp"
#include "exact/tables/ExactValues.hpp"

namespace {

using fuzz::require;

bool inBlocks(const exact::ExactLine* line, const std::vector<exact::ExactBlock>& blocks) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const exact::ExactBlock& block) {
        return !block.lines.empty() && line >= block.lines.data() && line < block.lines.data() + block.lines.size();
    });
}

void checkAccepted(std::string_view program, std::string_view text, const exact::internal::ParsedRun& run,
                   const std::vector<exact::ExactBlock>& blocks) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    require(!run.measures.empty());
    for (const exact::internal::Measure& measure : run.measures) {
        require(measure.exact != nullptr && inBlocks(measure.exact, blocks));
        require(std::isfinite(measure.value));
        require(measure.line >= 0 && measure.line <= lines);
        require(measure.count >= -1);
        const exact::Spread& spread = measure.exact->spread;
        if (measure.count >= 0 && spread.law == exact::Spread::Law::Binomial) require(measure.count <= spread.trials);
        if (measure.count >= 0 && measure.test != exact::internal::Measure::Test::NotPrinted) {
            const double chance = exact::countChance(*measure.exact, measure.count,
                                                     measure.test == exact::internal::Measure::Test::PrintedAbove50);
            require(chance >= 0 && chance <= 1);
        }
    }
    const exact::CheckedRun checked = exact::judgeRun(program, text);
    require((checked.outcome.status == 0) == (checked.outside == 0) && checked.outcome.where.empty());
    require(checked.values == run.measures.size() && checked.outside >= 0 &&
            static_cast<std::size_t>(checked.outside) <= checked.values && !checked.rows.empty());
    require(checked.first < static_cast<int>(checked.rows.size()) && (checked.first < 0) == (checked.outside == 0));
    // A number within the bound lies in a range its line accepts; one that
    // no count of its line passes may show an empty one.
    for (const exact::CheckedRow& row : checked.rows) require(row.fails || row.lowestZ <= row.highestZ);
}

}  // namespace

// The exact values are computed once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const std::string& program : exact::statisticsPrograms()) require(!exact::exactValues(program).empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::vector<std::string>& programs = exact::statisticsPrograms();
    const std::string& program = programs[data[0] % programs.size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    // Read in two pieces, as a pipe may hand it over.
    const std::size_t cut = std::min<std::size_t>(data[1], bytes.size());
    exact::RunText read;
    std::string stop = read.take(bytes.substr(0, cut));
    if (stop.empty()) stop = read.take(bytes.substr(cut));
    if (stop.empty()) require(read.text() == bytes);
    if (!stop.empty()) return 0;

    const std::vector<exact::ExactBlock>& blocks = exact::exactValues(program);
    const exact::internal::ParsedRun run = exact::internal::parseRun(*catalog::programNamed(program), bytes, blocks);
    if (run.where.empty()) {
        checkAccepted(program, bytes, run, blocks);
    } else {
        require(run.where.starts_with("line "));
    }
    return 0;
}
