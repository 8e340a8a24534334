/*
 * Checks what is built into the program files: version resources, imported DLLs and icon. The
 * tests read them through VersionInfo and ExecutableImage and drive no window. The version test
 * goes through both programs from one table, the other two look at the trainer alone, and no test
 * depends on another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ExecutableImage.h"
#include "VersionInfo.h"
#include "WideText.h"
#include "Win32Driver.h"

namespace korvimo::e2e {
namespace {

// Both programs say, in Explorer's properties page and the list of
// programs, the same product, maker and version, file and product alike.
TEST(KorvimoExecutable, VersionResourcesNameTheProductItsMakerAndOneVersion) {
    const struct {
        std::filesystem::path path;
        const char* fileName;
        const char* internalName;
    } programs[] = {
        {window_tests::Win32Driver::ProgramPath(), "korvimo.exe", "Korvimo Training"},
        {WindowsPath(KORVIMO_PACK_EXE_PATH), "korvimo-pack.exe", "korvimo-pack"},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.fileName);
        const VersionInfo version(program.path);
        EXPECT_EQ(version.FileVersion(), KORVIMO_VERSION);
        EXPECT_EQ(version.ProductVersion(), KORVIMO_VERSION);
        const auto translations = version.Translations();
        // The entry is used just below, so a wrong count must stop here; this ends the whole test,
        // including the programs still to come.
        ASSERT_EQ(translations.size(), 1u) << "one language in the version resource";
        EXPECT_EQ(translations[0].language, 0x0419) << "Russian";
        EXPECT_EQ(translations[0].codePage, 1251);

        // The strings are stored per language and code page, so they are asked for under the same
        // pair as was just checked.
        const VersionInfo::Translation russian{0x0419, 1251};
        const struct {
            const wchar_t* field;
            std::string value;
        } fields[] = {
            {L"FileVersion", KORVIMO_VERSION},
            {L"ProductVersion", KORVIMO_VERSION},
            {L"ProductName", "Korvimo"},
            {L"CompanyName", "The Korvimo developers"},
            {L"LegalCopyright", "Copyright (c) 2026 The Korvimo developers"},
            {L"OriginalFilename", program.fileName},
            {L"InternalName", program.internalName},
        };
        for (const auto& f : fields) {
            SCOPED_TRACE(ToUtf8(f.field));
            // An absent field turns into a text that no expected value equals, so the failure
            // tells missing from wrong.
            EXPECT_EQ(ToUtf8(version.String(russian, f.field).value_or(L"(missing)")), f.value);
        }
        // The description's wording is left open: only an absent or empty one fails.
        EXPECT_NE(version.String(russian, L"FileDescription").value_or(L""), L"") << "no description";
    }
}

TEST(KorvimoExecutable, NeedsNoDllBesideWindowsItself) {
    const ExecutableImage image(window_tests::Win32Driver::ProgramPath());
    const auto dlls = image.ImportedDlls();
    // With an empty list the loop below would pass without checking anything.
    EXPECT_FALSE(dlls.empty());
    for (const auto& dll : dlls) {
        SCOPED_TRACE(dll);
        // Only the beginning is compared, because the full names go on with versions and variants,
        // as in libgcc_s_seh-1.dll.
        for (const char* runtime : {"libstdc++", "libgcc", "libwinpthread", "msvcp", "vcruntime"})
            EXPECT_FALSE(dll.starts_with(runtime)) << "a compiler runtime that Windows does not have";
    }
}

TEST(KorvimoExecutable, CarriesA32By32SixteenColourIcon) {
    const auto formats = ExecutableImage(window_tests::Win32Driver::ProgramPath()).IconFormats();
    ASSERT_FALSE(formats.empty()) << "korvimo.exe has no icon";
    EXPECT_TRUE(std::any_of(formats.begin(), formats.end(),
                            [](const auto& f) {
                                // Either field may tell the depth: 4 bits per pixel make 2^4 = 16
                                // colours.
                                return f.width == 32 && f.height == 32 && (f.colors == 16 || f.bitsPerPixel == 4);
                            }))
        << "no 32x32 icon in 16 colours among " << formats.size() << " formats";
}

}  // namespace
}  // namespace korvimo::e2e
