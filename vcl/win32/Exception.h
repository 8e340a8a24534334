#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl {

// A failure of the window system, worded for the user; what() gives the
// text in UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(std::wstring_view message);
};

// Throws an Exception naming what failed and the system's reason for the
// last error of this thread.
[[noreturn]] void ThrowLastError(std::wstring_view whatFailed);

}  // namespace vcl
