#pragma once
// Shows a parameterised case by its name in test listings, instead of a dump of its bytes.

#include <ostream>

namespace tarvikhf32::test {
namespace {

template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace
}  // namespace tarvikhf32::test
