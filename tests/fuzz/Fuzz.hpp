#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What libFuzzer calls: once before the first input, then with each input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Stops the run at a property that fails, so that libFuzzer keeps the
// input that broke it.
inline void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace fuzz
