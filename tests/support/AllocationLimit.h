#pragma once

#include <cstddef>

namespace korvimo::testing {

// Linking this replaces the global operator new and delete of the test
// program, so that a test can make memory run out and see how much of it
// is held.

// While one is alive, every allocation through operator new of more than
// the given size fails with std::bad_alloc, as when memory runs out in the
// middle of a load: the small allocations around it still succeed.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largest);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // How many allocations the limit refused so far.
    int Refused() const;
};

// The bytes allocated through operator new and not yet given back, counted
// as asked for: what the program holds, whatever the allocator keeps.
std::size_t BytesInUse();

}  // namespace korvimo::testing
