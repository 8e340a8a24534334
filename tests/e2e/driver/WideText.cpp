/*
 * Converts text between Windows-1251, UTF-8 and UTF-16, with UTF-16 as the middle step between the
 * two byte encodings. It also brings line ends and paths to one form, so that text from different
 * sources can be compared.
 */
#include "WideText.h"

#include <windows.h>

#include <algorithm>

namespace korvimo::e2e {
namespace {

std::wstring Widen(UINT codePage, std::string_view bytes) {
    // The API takes a length of zero as an error, so empty text returns early.
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // The first call only measures and the second fills; with an explicit length no terminating
    // NUL is counted.
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

}  // namespace

std::wstring FromCp1251(std::string_view bytes) { return Widen(1251, bytes); }

std::wstring FromUtf8(std::string_view text) { return Widen(CP_UTF8, text); }

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::string utf8(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::string Cp1251ToUtf8(std::string_view bytes) { return ToUtf8(FromCp1251(bytes)); }

std::wstring WithLfLineEnds(std::wstring_view text) {
    std::wstring result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r') {
            result += text[i];
        } else {
            result += L'\n';
            // Skips the LF of a pair, so "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        }
    }
    return result;
}

std::filesystem::path WindowsPath(std::string_view path) {
    std::wstring wide = FromUtf8(path);
    // Has to come before the slashes are turned: "/tmp/a" becomes "Z:/tmp/a", then "Z:\tmp\a".
    if (wide.starts_with(L"/")) wide = L"Z:" + wide;
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return std::filesystem::path(wide);
}

}  // namespace korvimo::e2e
