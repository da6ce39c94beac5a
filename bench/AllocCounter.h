// Counts heap allocations made by the program (global operator new is replaced in
// AllocCounter.cpp), so benchmarks can report allocations per iteration.
#pragma once

#include <cstddef>

namespace bench {
size_t AllocationCount();
}
