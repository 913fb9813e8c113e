/*
 * Stores the caller's worker count in the shared internal::chosenWorkers.
 */
#include "exact/Workers.hpp"

#include "Parallel.hpp"

namespace exact {

void setWorkers(unsigned count) { internal::chosenWorkers = count; }

}  // namespace exact
