#include <gtest/gtest.h>

#include <algorithm>

#include "ExecutableImage.h"
#include "VersionInfo.h"
#include "WideText.h"
#include "Win32Driver.h"

namespace korvimo::e2e {
namespace {

TEST(KorvimoExecutable, VersionResourceIsRussianWithFileVersion1010) {
    const VersionInfo version(window_tests::Win32Driver::ProgramPath());
    EXPECT_EQ(version.FileVersion(), "1.0.1.0");
    const auto translations = version.Translations();
    ASSERT_EQ(translations.size(), 1u) << "one language in the version resource";
    EXPECT_EQ(translations[0].language, 0x0419) << "Russian";
    EXPECT_EQ(translations[0].codePage, 1251);

    const VersionInfo::Translation russian{0x0419, 1251};
    const struct {
        const wchar_t* field;
        const char* value;
    } fields[] = {
        {L"FileVersion", "1.0.1.0"},  {L"ProductVersion", "1.0.0.0"}, {L"InternalName", "Korvimo Training"},
        {L"CompanyName", ""},         {L"FileDescription", ""},       {L"OriginalFilename", ""},
        {L"ProductName", ""},         {L"LegalTrademarks", ""},       {L"Comments", ""},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(ToUtf8(f.field));
        EXPECT_EQ(ToUtf8(version.String(russian, f.field).value_or(L"")), f.value);
    }
    const auto copyright = version.String(russian, L"LegalCopyright");
    ASSERT_TRUE(copyright.has_value()) << "no copyright field";
    EXPECT_NE(copyright->find(L"Korvimo"), std::wstring::npos) << ToUtf8(*copyright);
}

TEST(KorvimoExecutable, NeedsNoDllBesideWindowsItself) {
    const ExecutableImage image(window_tests::Win32Driver::ProgramPath());
    const auto dlls = image.ImportedDlls();
    EXPECT_FALSE(dlls.empty());
    for (const auto& dll : dlls) {
        SCOPED_TRACE(dll);
        for (const char* runtime : {"libstdc++", "libgcc", "libwinpthread", "msvcp", "vcruntime"})
            EXPECT_FALSE(dll.starts_with(runtime)) << "a compiler runtime that Windows does not have";
    }
}

TEST(KorvimoExecutable, CarriesA32By32SixteenColourIcon) {
    const auto formats = ExecutableImage(window_tests::Win32Driver::ProgramPath()).IconFormats();
    ASSERT_FALSE(formats.empty()) << "korvimo.exe has no icon";
    EXPECT_TRUE(std::any_of(formats.begin(), formats.end(), [](const auto& f) {
        return f.width == 32 && f.height == 32 && (f.colors == 16 || f.bitsPerPixel == 4);
    })) << "no 32x32 icon in 16 colours among " << formats.size() << " formats";
}

}  // namespace
}  // namespace korvimo::e2e
