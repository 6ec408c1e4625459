/*
 * A stand-in for tarviksc32.dll, for the static checker's own tests: the shipped export
 * names and ordinals (it is linked with the real tarviksc32.def), every export returning 0,
 * and at most one fault, chosen when it is compiled:
 *
 *   FAULT_CREATE_POPS_8     TarvikScrCreate takes two arguments (ends in ret 8, not ret 12)
 *   FAULT_DESTROY_CDECL     TarvikScrDestroy is cdecl (plain ret: the caller's 4 bytes stay)
 *   FAULT_THUNK_TO_CDECL    TarvikScrPaint is a jmp to a cdecl body
 *   FAULT_RETURNS_DISAGREE  one of TarvikScrKillFocus's two returns is a plain ret
 *   FAULT_EXTRA_EXPORT      one more function is exported
 *
 * Without a fault it is what the checker must accept, thunk and two returns included. The
 * functions carry the decorated names the .def file asks for, whatever their convention.
 */
#include <stdint.h>

#define NAMED(symbol) __asm__(symbol)

#ifdef FAULT_CREATE_POPS_8
int32_t __stdcall create(void *window, int32_t first) NAMED("_TarvikScrCreate@12");
int32_t __stdcall create(void *window, int32_t first) {
    (void)window;
    (void)first;
    return 0;
}
#else
int32_t __stdcall create(void *window, int32_t first, int32_t second) NAMED("_TarvikScrCreate@12");
int32_t __stdcall create(void *window, int32_t first, int32_t second) {
    (void)window;
    (void)first;
    (void)second;
    return 0;
}
#endif

#ifdef FAULT_DESTROY_CDECL
#define DESTROY_CALL __cdecl
#else
#define DESTROY_CALL __stdcall
#endif
int32_t DESTROY_CALL destroy(void *window) NAMED("_TarvikScrDestroy@4");
int32_t DESTROY_CALL destroy(void *window) {
    (void)window;
    return 0;
}

/* Two returns, one for a null window and one for any other. */
__asm__(".text\n"
        ".globl _TarvikScrKillFocus@4\n"
        "_TarvikScrKillFocus@4:\n"
        "\txorl %eax, %eax\n"
        "\tcmpl $0, 4(%esp)\n"
        "\tje 1f\n"
        "\tret $4\n"
        "1:\n"
#ifdef FAULT_RETURNS_DISAGREE
        "\tret\n"
#else
        "\tret $4\n"
#endif
);

int32_t __stdcall resize(void *window) NAMED("_TarvikScrResize@4");
int32_t __stdcall resize(void *window) {
    (void)window;
    return 0;
}

/* A thunk: the export is a jump to the function's body. */
__asm__(".text\n"
        ".globl _TarvikScrPaint@4\n"
        "_TarvikScrPaint@4:\n"
        "\tjmp _paint_body\n");
#ifdef FAULT_THUNK_TO_CDECL
#define PAINT_BODY_CALL __cdecl
#else
#define PAINT_BODY_CALL __stdcall
#endif
int32_t PAINT_BODY_CALL paint_body(void *window) NAMED("_paint_body");
__attribute__((used)) int32_t PAINT_BODY_CALL paint_body(void *window) {
    (void)window;
    return 0;
}

int32_t __stdcall set_focus(void *window) NAMED("_TarvikScrSetFocus@4");
int32_t __stdcall set_focus(void *window) {
    (void)window;
    return 0;
}

int32_t __stdcall write_bytes(void *window, const void *bytes, int32_t count) NAMED("_TarvikScrWrite@12");
int32_t __stdcall write_bytes(void *window, const void *bytes, int32_t count) {
    (void)window;
    (void)bytes;
    (void)count;
    return 0;
}

int32_t __stdcall entry(uint32_t code, void *window, uintptr_t wparam, intptr_t lparam) NAMED("_tarvikw_char_screen@16");
int32_t __stdcall entry(uint32_t code, void *window, uintptr_t wparam, intptr_t lparam) {
    (void)code;
    (void)window;
    (void)wparam;
    (void)lparam;
    return 0;
}

#ifdef FAULT_EXTRA_EXPORT
__declspec(dllexport) int32_t __stdcall TarvikScrExtra(void *window) {
    (void)window;
    return 0;
}
#endif
