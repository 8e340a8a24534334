/*
 * Turns the calling thread's last error code into one line of text.
 */
#include "DriverError.h"

#include <windows.h>

#include "WideText.h"

namespace korvimo::e2e {

std::string LastErrorText() {
    // Read first, because the calls below may overwrite it.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result = "error " + std::to_string(code);
    // A code the system has no text for leaves length 0 and is reported by number alone.
    if (length > 0) result += " (" + ToUtf8(WithLfLineEnds(std::wstring_view(text, length))) + ")";
    LocalFree(text);
    while (!result.empty() && result.back() == '\n') result.pop_back();
    return result;
}

}  // namespace korvimo::e2e
