/*
 * Turns wide-character failure texts into UTF-8 exceptions, adding the system's reason where
 * asked.
 */
#include "Exception.h"

#include "WideText.h"
#include "Win32.h"

namespace vcl {

Exception::Exception(std::wstring_view message) : std::runtime_error(Utf8FromWide(message)) {}

void ThrowLastError(std::wstring_view whatFailed) {
    // Read before anything else, as later calls may overwrite it.
    const DWORD error = GetLastError();
    std::wstring message(whatFailed);
    wchar_t* reason = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    if (length > 0) {
        // System messages end in a line break, which is trimmed off.
        std::wstring text(reason, length);
        while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
        message += L": " + text;
    } else {
        message += L": error " + std::to_wstring(error);
    }
    // FormatMessageW allocated this buffer; after a failure the pointer is null, which LocalFree
    // accepts.
    LocalFree(reason);
    throw Exception(std::move(message));
}

}  // namespace vcl
