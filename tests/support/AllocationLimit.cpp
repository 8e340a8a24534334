#include "AllocationLimit.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t NoLimit = static_cast<std::size_t>(-1);
std::atomic<std::size_t> largestAllowed{NoLimit};
std::atomic<int> refused{0};
std::atomic<std::size_t> inUse{0};

// Each block starts with its size, in front of what the caller gets, so
// that delete knows how much it gives back; the caller's part keeps the
// alignment malloc gives.
constexpr std::size_t Header = alignof(std::max_align_t);

}  // namespace

namespace korvimo::testing {

AllocationLimit::AllocationLimit(std::size_t largest) {
    refused = 0;
    largestAllowed = largest;
}

AllocationLimit::~AllocationLimit() { largestAllowed = NoLimit; }

int AllocationLimit::Refused() const { return refused; }

std::size_t BytesInUse() { return inUse; }

}  // namespace korvimo::testing

// The array, nothrow and sized forms all end up in these two by default.
void* operator new(std::size_t size) {
    if (size > largestAllowed) {
        ++refused;
        throw std::bad_alloc();
    }
    if (size > NoLimit - Header) throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(std::malloc(Header + size));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    inUse += size;
    return block + Header;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - Header;
    inUse -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
