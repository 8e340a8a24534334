/*
 * Loads a file's version resource into memory once and answers each query by looking up a path in
 * that block with VerQueryValueW. The pointers it gives lead into data_, so the reference from
 * Fixed lasts no longer than the object, while the public methods return copies. A missing
 * resource or fixed block throws; missing translations give an empty list and a missing string
 * gives nullopt.
 */
#include "VersionInfo.h"

#include <cstdio>

#include "DriverError.h"
#include "WideText.h"

namespace korvimo::e2e {

VersionInfo::VersionInfo(const std::filesystem::path& file) {
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    if (size == 0) throw DriverError(ToUtf8(file.wstring()) + " has no version resource: " + LastErrorText());
    data_.resize(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data_.data()))
        throw DriverError("cannot read the version resource of " + ToUtf8(file.wstring()) + ": " + LastErrorText());
}

const VS_FIXEDFILEINFO& VersionInfo::Fixed() const {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(data_.data(), L"\\", &value, &size) || size < sizeof(VS_FIXEDFILEINFO))
        throw DriverError("the version resource has no fixed file information");
    return *static_cast<const VS_FIXEDFILEINFO*>(value);
}

namespace {

std::string Dotted(DWORD high, DWORD low) {
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
    return text;
}

}  // namespace

std::string VersionInfo::FileVersion() const { return Dotted(Fixed().dwFileVersionMS, Fixed().dwFileVersionLS); }

std::string VersionInfo::ProductVersion() const {
    return Dotted(Fixed().dwProductVersionMS, Fixed().dwProductVersionLS);
}

std::vector<VersionInfo::Translation> VersionInfo::Translations() const {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &size)) return {};
    const auto* first = static_cast<const Translation*>(value);
    // Here the size is in bytes and an entry is two WORDs, so 8 bytes make two translations.
    return {first, first + size / sizeof(Translation)};
}

std::optional<std::wstring> VersionInfo::String(Translation translation, const std::wstring& name) const {
    wchar_t path[128];
    // The table's name is eight hex digits, hence the zero padding: language 0x0419 with code page
    // 1251 gives 041904e3.
    std::swprintf(path, std::size(path), L"\\StringFileInfo\\%04x%04x\\%ls", translation.language, translation.codePage,
                  name.c_str());
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(data_.data(), path, &value, &size)) return std::nullopt;
    // The size counts the terminating NUL, when there is one.
    std::wstring text(static_cast<const wchar_t*>(value), size);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

}  // namespace korvimo::e2e
