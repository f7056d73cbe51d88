// Heap allocations counted for the benchmarks: a program that calls these gets a counting malloc,
// calloc, realloc and operator new (the hooks live in allocation_count.cpp and are linked in only
// where they are used).
#pragma once

namespace bench {

/// Every malloc, calloc and realloc so far, operator new's and the physics library's included.
long long MallocCount();
/// Every operator new so far: the program's own allocations.
long long NewCount();

} // namespace bench
