#pragma once

// How many threads the long computations run on.
namespace exact {

// From now on `count` workers (at least 1); 0 restores the default, as
// many as the machine has cores, four at most.
void setWorkers(unsigned count);

}  // namespace exact
