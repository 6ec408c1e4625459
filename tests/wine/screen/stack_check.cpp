#include "stack_check.h"

// int32_t raw_call(const void* function, const uint32_t* arguments, int32_t count, int32_t* result)
// pushes arguments[count-1] .. arguments[0], calls, stores EAX in *result and returns the drift.
// cdecl, i386: ESI holds ESP from before the pushes (callee-saved, so it survives the call).
extern "C" std::int32_t raw_call(const void* function, const std::uint32_t* arguments, std::int32_t count,
                                 std::int32_t* result);

asm(R"(
    .text
    .globl _raw_call
_raw_call:
    pushl %ebp
    movl  %esp, %ebp
    pushl %esi
    pushl %edi
    pushl %ebx
    movl  8(%ebp), %eax
    movl  12(%ebp), %edx
    movl  16(%ebp), %ecx
    movl  %esp, %esi
1:  testl %ecx, %ecx
    jz    2f
    decl  %ecx
    pushl (%edx,%ecx,4)
    jmp   1b
2:  call  *%eax
    movl  20(%ebp), %ecx
    movl  %eax, (%ecx)
    movl  %esp, %eax
    subl  %esi, %eax
    movl  %esi, %esp
    popl  %ebx
    popl  %edi
    popl  %esi
    popl  %ebp
    ret
)");

stack_checked_call call_checking_stack(const void* function, const std::uint32_t* arguments, int count) {
    stack_checked_call call{};
    call.stack_drift = raw_call(function, arguments, count, &call.result);
    return call;
}
