#pragma once

// The threads the exact engine's long counts run on. By default one for each
// processor this process may run on; a program may set another number (its
// --threads) before it asks a question. Every result is the same whatever
// the number: only the time it takes changes.
namespace exact {

// From now on `count` threads; 0 restores the default.
void setWorkers(unsigned count);

// The number in force: the one set, else the processors this process may
// run on (at least 1).
int workers();

}  // namespace exact
