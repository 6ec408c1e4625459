#pragma once
// The wine test programs' checks: one line per check ("ok" or "FAIL" and what was checked),
// a summary line, and the exit status a CTest test reads. Texts are printed as UTF-8.

#include <cstdio>
#include <string>

namespace wine_checks {

struct tally {
    int passed = 0;
    int failed = 0;
};

inline tally& counts() {
    static tally all;
    return all;
}

inline bool check(bool ok, const std::string& what) {
    (ok ? counts().passed : counts().failed) += 1;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    return ok;
}

template <class T>
std::string shown(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string>) {
        std::string quoted(1, '"');
        quoted += value;
        quoted += '"';
        return quoted;
    } else {
        return std::to_string(value);
    }
}

template <class T, class U>
bool check_equal(const T& got, const U& expected, const std::string& what) {
    const bool ok = got == expected;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
    std::string line = what;
    line += " = ";
    line += shown(got);
    if (!ok) {
        line += " (expected ";
        line += shown(expected);
        line += ')';
    }
    return check(ok, line);
}

inline void section(const std::string& name) {
    std::printf("-- %s\n", name.c_str());
    std::fflush(stdout);
}

// Prints the summary; the exit status of the program.
inline int summary() {
    std::printf("%d passed, %d failed\n", counts().passed, counts().failed);
    return counts().failed == 0 ? 0 : 1;
}

}  // namespace wine_checks
