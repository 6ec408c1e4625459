#pragma once
// Where a screen's memory comes from. Registration must survive a failed allocation (the
// request then does nothing), so allocation returns null instead of throwing, and tests
// substitute an allocator that fails on demand.

#include <cstddef>

namespace tarviksc32 {

class zeroed_allocator {
public:
    virtual ~zeroed_allocator() = default;
    // `bytes` zero-filled bytes, suitably aligned for any type, or null.
    virtual void* allocate(std::size_t bytes) noexcept = 0;
    // Takes back what allocate returned; null is ignored.
    virtual void release(void* memory) noexcept = 0;
};

// The C heap (calloc / free).
zeroed_allocator& heap_allocator() noexcept;

}  // namespace tarviksc32
