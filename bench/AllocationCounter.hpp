#pragma once
#include <cstddef>

namespace bench {
// Heap allocations made by this program so far (global operator new is replaced in the
// benchmark binary to count them).
std::size_t AllocationCount();
}  // namespace bench
