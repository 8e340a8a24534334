#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <exception>
#include <optional>
#include <string>

#include "Controls.h"
#include "ProgramUnderTest.h"
#include "RemoteRichEdit.h"
#include "TempDir.h"
#include "WideText.h"
#include "Win32Driver.h"

namespace korvimo::e2e {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the programs started while it lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
        std::wstring before(32767, L'\0');
        const DWORD size = GetEnvironmentVariableW(name, before.data(), static_cast<DWORD>(before.size()));
        if (size > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND) before_ = before.substr(0, size);
        SetEnvironmentVariableW(name, before_ ? (*before_ + L";" + value).c_str() : value.c_str());
    }
    ~EnvironmentVariable() { SetEnvironmentVariableW(name_, before_ ? before_->c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> before_;
};

// A Msftedit.dll of our own beside a copy of the program, which also starts
// in that folder: the program must take the system's rich edit all the
// same. Wine prefers its own built-in DLLs to any file of the same name, so
// it is told to prefer a native one, as Windows would.
TEST(PlantedDll, ASystemDllOfTheSameNameBesideTheProgramIsNotLoaded) {
    const korvimo::testing::TempDir dir;
    const fs::path folder = dir.path();
    fs::copy_file(window_tests::Win32Driver::ProgramPath(), folder / "korvimo.exe");
    fs::copy_file(WindowsPath(PLANTED_DLL_PATH), folder / "Msftedit.dll");
    const EnvironmentVariable preferNative(L"WINEDLLOVERRIDES", L"msftedit=n,b");

    // Loaded, the planted DLL leaves the program without its display, so
    // it shows an error instead of its window.
    std::optional<ProgramUnderTest> program;
    std::string startFailure;
    try {
        program.emplace(folder / "korvimo.exe", folder);
    } catch (const std::exception& failure) {
        startFailure = failure.what();
    }
    EXPECT_FALSE(fs::exists(folder / PLANTED_DLL_MARKER)) << "the planted Msftedit.dll was loaded";
    ASSERT_TRUE(program) << startFailure;
    const HWND display = program->Control(RichEdit);
    std::wstring className(64, L'\0');
    className.resize(GetClassNameW(display, className.data(), static_cast<int>(className.size())));
    EXPECT_EQ(_wcsicmp(className.c_str(), L"RICHEDIT50W"), 0) << ToUtf8(className);
    EXPECT_FALSE(RemoteRichEdit(display, program->Process()).Text().empty()) << "the display shows no text";
    EXPECT_EQ(program->Close(), 0u);
}

}  // namespace
}  // namespace korvimo::e2e
