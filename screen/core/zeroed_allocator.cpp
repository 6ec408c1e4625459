/*
 * Backs zeroed_allocator with calloc and free, and heap_allocator returns one function-local
 * static instance built on the first call.
 */
#include "screen/core/zeroed_allocator.h"

#include <cstdlib>

namespace tarviksc32 {
namespace {

class c_heap final : public zeroed_allocator {
public:
    void* allocate(std::size_t bytes) noexcept override { return std::calloc(1, bytes); }
    void release(void* memory) noexcept override { std::free(memory); }
};

}  // namespace

zeroed_allocator& heap_allocator() noexcept {
    static c_heap heap;
    return heap;
}

}  // namespace tarviksc32
