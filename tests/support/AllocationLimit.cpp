#include "AllocationLimit.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t NoLimit = static_cast<std::size_t>(-1);
std::atomic<std::size_t> largestAllowed{NoLimit};
std::atomic<int> refused{0};

}  // namespace

namespace korvimo::testing {

AllocationLimit::AllocationLimit(std::size_t largest) {
    refused = 0;
    largestAllowed = largest;
}

AllocationLimit::~AllocationLimit() { largestAllowed = NoLimit; }

int AllocationLimit::Refused() const { return refused; }

}  // namespace korvimo::testing

// The array, nothrow and sized forms all end up in these two by default.
void* operator new(std::size_t size) {
    if (size > largestAllowed) {
        ++refused;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
