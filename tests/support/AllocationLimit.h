#pragma once

#include <cstddef>

namespace korvimo::testing {

// While one is alive, every allocation through operator new of more than
// the given size fails with std::bad_alloc, as when memory runs out in the
// middle of a load: the small allocations around it still succeed. Linking
// it replaces the global operator new of the test program.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largest);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // How many allocations the limit refused so far.
    int Refused() const;
};

}  // namespace korvimo::testing
