#pragma once
// Calling a function through a bare address with 32-bit arguments, in assembly, so that the
// stack pointer can be compared before and after: a WINAPI (stdcall) function removes its
// own arguments, a cdecl one leaves them for the caller.

#include <cstdint>

struct stack_checked_call {
    std::int32_t result;
    // ESP after the call minus ESP before the arguments were pushed: 0 when the callee removed
    // exactly the arguments pushed, -4 per argument it left.
    std::int32_t stack_drift;
};

stack_checked_call call_checking_stack(const void* function, const std::uint32_t* arguments, int count);
