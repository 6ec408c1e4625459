#pragma once
// The class library's exception family. Handlers raise these; the outermost event dispatch
// (TApplication::Dispatch) catches them and shows them in the error box.

#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Raised by the string conversions (StrToInt) for text that is not what they convert.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vcl
