#pragma once
// An allocator for the registry that fails the n-th allocation and keeps account of what is
// still held, so tests see every screen's memory come back.

#include <cstdlib>
#include <set>
#include <vector>

#include "screen/core/zeroed_allocator.h"

namespace tarviksc32::testing {

class failing_allocator final : public zeroed_allocator {
public:
    int fail_at = 0;  // 1-based; 0 never fails
    int allocations = 0;
    std::set<void*> held;
    std::vector<void*> released;

    void* allocate(std::size_t bytes) noexcept override {
        if (++allocations == fail_at) {
            return nullptr;
        }
        void* memory = std::calloc(1, bytes);
        held.insert(memory);
        return memory;
    }
    void release(void* memory) noexcept override {
        released.push_back(memory);
        held.erase(memory);
        std::free(memory);
    }
};

}  // namespace tarviksc32::testing
