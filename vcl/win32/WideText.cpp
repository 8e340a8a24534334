/*
 * Converts between narrow texts and UTF-16. Both directions call the system twice, first without a
 * buffer to learn the size, then to fill a string of that size.
 */
#include "WideText.h"

#include "Win32.h"

namespace vcl {

namespace {

std::wstring Widen(std::string_view text, UINT codePage) {
    // The system call rejects a length of zero.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // With the length given, the text needs no terminator and none is counted in the result.
    const int wideSize = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), wideSize);
    return wide;
}

}  // namespace

std::wstring WideFromCp1251(std::string_view cp1251) { return Widen(cp1251, 1251); }

std::wstring WideFromSystemText(std::string_view text) { return Widen(text, CP_ACP); }

std::wstring WideFromUtf8(std::string_view utf8) { return Widen(utf8, CP_UTF8); }

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int narrowSize = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(narrowSize), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), narrowSize, nullptr, nullptr);
    return narrow;
}

}  // namespace vcl
