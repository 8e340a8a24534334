#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvimo::e2e {

// The version resource of an executable, as Explorer's properties page reads it.
class VersionInfo {
public:
    struct Translation {
        WORD language;
        WORD codePage;
    };

    explicit VersionInfo(const std::filesystem::path& file);

    // The binary file and product versions as "a.b.c.d".
    std::string FileVersion() const;
    std::string ProductVersion() const;
    std::vector<Translation> Translations() const;
    // A field of the string table of one translation, if it is there.
    std::optional<std::wstring> String(Translation translation, const std::wstring& name) const;

private:
    const VS_FIXEDFILEINFO& Fixed() const;

    std::vector<unsigned char> data_;
};

}  // namespace korvimo::e2e
