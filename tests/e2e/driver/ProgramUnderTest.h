#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>

namespace korvimo::e2e {

// korvimo.exe, started for one test and ended with it.
class ProgramUnderTest {
public:
    static constexpr wchar_t WindowClass[] = L"TForm1";
    static constexpr wchar_t WindowCaption[] = L"Тренинг «Korvimo»";

    // Starts it in the given current directory and waits for its main window.
    ProgramUnderTest(const std::filesystem::path& exe, const std::filesystem::path& currentDirectory);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    HWND Window() const { return window_; }
    HWND Control(int id) const;
    DWORD ProcessId() const { return info_.dwProcessId; }
    HANDLE Process() const { return info_.hProcess; }
    DWORD GuiThreadId() const { return guiThread_; }

    bool IsRunning() const;
    std::optional<DWORD> ExitCode() const;
    // Closes the main window as its close box does and returns the exit code.
    DWORD Close();

private:
    HWND FindMainWindow() const;

    PROCESS_INFORMATION info_{};
    HWND window_ = nullptr;
    DWORD guiThread_ = 0;
};

}  // namespace korvimo::e2e
