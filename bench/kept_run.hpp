#pragma once

#include <benchmark/benchmark.h>

#include <optional>

// The CPU seconds per iteration of a run a ratio is taken from: the median
// of a benchmark's repetitions, or its only run; nothing for any other run
// or one that failed.
inline std::optional<double> keptSeconds(const benchmark::BenchmarkReporter::Run& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!(median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) || run.error_occurred) return {};
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}
