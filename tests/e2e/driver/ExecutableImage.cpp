/*
 * Maps an executable as an image and reads its import table, first icon group and manifest
 * straight from the mapping. The constructor's mapping is shared by the reading methods and
 * released by the destructor, so what they return is copied out. An absent import table, icon or
 * manifest gives an empty result, while a resource that is found but cannot be loaded throws.
 */
#include "ExecutableImage.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "DriverError.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

#pragma pack(push, 2)
// Mirrors the resource's byte layout. Packed to 2 it takes 14 bytes; default alignment would pad
// it to 16 and misplace the second entry onwards.
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colors;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    // Declared with one element, but count entries follow in the resource.
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

// A resource's name is a number or a string that lives only during the enumeration.
struct ResourceName {
    std::wstring text;
    WORD number = 0;
    LPCWSTR Get() const { return text.empty() ? MAKEINTRESOURCEW(number) : text.c_str(); }
};

// Copies the name, since a string name is gone after the callback, and returns FALSE to stop at
// the first one. The enumeration then reports failure, so its caller looks at the optional
// instead.
BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    auto& first = *reinterpret_cast<std::optional<ResourceName>*>(found);
    first = IS_INTRESOURCE(name) ? ResourceName{{}, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name))}
                                 : ResourceName{name, 0};
    return FALSE;
}

}  // namespace

// This flag lays the sections out at their virtual addresses without loading imports or calling an
// entry point, which is why ImportedDlls can add relative addresses to the base.
ExecutableImage::ExecutableImage(const std::filesystem::path& file)
    : module_(LoadLibraryExW(file.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)) {
    if (!module_) throw DriverError("cannot map " + ToUtf8(file.wstring()) + ": " + LastErrorText());
}

ExecutableImage::~ExecutableImage() { FreeLibrary(module_); }

std::vector<std::string> ExecutableImage::ImportedDlls() const {
    const auto* base = reinterpret_cast<const unsigned char*>(module_);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    if (directory.VirtualAddress == 0) return names;
    // The table has no count; a descriptor with a zero Name ends it.
    for (const auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        std::string name = reinterpret_cast<const char*>(base + import->Name);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.push_back(name);
    }
    return names;
}

std::vector<ExecutableImage::IconFormat> ExecutableImage::IconFormats() const {
    std::optional<ResourceName> name;
    EnumResourceNamesW(module_, RT_GROUP_ICON, TakeFirstName, reinterpret_cast<LONG_PTR>(&name));
    if (!name) return {};
    HRSRC resource = FindResourceW(module_, name->Get(), RT_GROUP_ICON);
    HGLOBAL loaded = resource ? LoadResource(module_, resource) : nullptr;
    const auto* icons = loaded ? static_cast<const IconDirectory*>(LockResource(loaded)) : nullptr;
    if (!icons) throw DriverError("cannot read the icon resource: " + LastErrorText());
    std::vector<IconFormat> formats;
    for (WORD i = 0; i < icons->count; ++i) {
        const auto& entry = icons->entries[i];
        // A size byte cannot hold 256, so 0 stands for it: bytes 0 and 0 give a 256 by 256 icon.
        formats.push_back(
            {entry.width ? entry.width : 256, entry.height ? entry.height : 256, entry.colors, entry.bitsPerPixel});
    }
    return formats;
}

std::string ExecutableImage::Manifest() const {
    HRSRC resource = FindResourceW(module_, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    if (!resource) return {};
    HGLOBAL loaded = LoadResource(module_, resource);
    const auto* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) throw DriverError("cannot read the manifest resource: " + LastErrorText());
    // The resource need not end in a zero, so its length comes from the resource size.
    return std::string(bytes, SizeofResource(module_, resource));
}

}  // namespace korvimo::e2e
