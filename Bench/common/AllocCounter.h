#pragma once
// Heap allocations counted by the benchmark binaries: linking bench_alloc_counter replaces the
// global operator new with one that counts.

namespace bench {
long long Allocations();
}
