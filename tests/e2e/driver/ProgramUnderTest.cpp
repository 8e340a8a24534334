/*
 * Starts the program, finds its main window by polling, and keeps the process handles, window and
 * GUI thread ID for the other methods. The constructor returns only once a visible window exists,
 * so those values are set for the object's life. Close ends the program in the ordinary way and
 * reports its exit code; the destructor kills it if it is still running.
 */
#include "ProgramUnderTest.h"

#include <string>

#include "DriverError.h"
#include "Wait.h"
#include "WideText.h"

namespace korvimo::e2e {

ProgramUnderTest::ProgramUnderTest(const std::filesystem::path& exe, const std::filesystem::path& currentDirectory) {
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write to
    // this buffer, so it cannot be a constant.
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, currentDirectory.c_str(),
                        &startup, &info_))
        throw DriverError("cannot start " + ToUtf8(exe.wstring()) + ": " + LastErrorText());
    WaitUntil([&] {
        window_ = FindMainWindow();
        // An early exit ends the wait at once instead of using up the timeout.
        return window_ != nullptr || !IsRunning();
    });
    if (!window_) {
        // Taken before the termination below, so an empty value still means that the program was
        // running without its window.
        const auto code = ExitCode();
        TerminateProcess(info_.hProcess, 1);
        throw DriverError(code ? "korvimo.exe exited with code " + std::to_string(*code) + " before showing its window"
                               : "korvimo.exe showed no visible TForm1 window captioned \"Тренинг «Korvimo»\"");
    }
    guiThread_ = GetWindowThreadProcessId(window_, nullptr);
}

ProgramUnderTest::~ProgramUnderTest() {
    if (IsRunning()) {
        TerminateProcess(info_.hProcess, 1);
        // Termination completes asynchronously, so this waits up to 5 s for the process to be
        // gone.
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

HWND ProgramUnderTest::FindMainWindow() const {
    HWND candidate = nullptr;
    while ((candidate = FindWindowExW(nullptr, candidate, WindowClass, WindowCaption)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(candidate, &owner);
        // Another running copy has the same class and caption; the process ID tells them apart.
        if (owner == info_.dwProcessId && IsWindowVisible(candidate)) return candidate;
    }
    return nullptr;
}

HWND ProgramUnderTest::Control(int id) const {
    HWND control = GetDlgItem(window_, id);
    if (!control) throw DriverError("the main window has no control with ID " + std::to_string(id));
    return control;
}

// A zero timeout only polls: the process handle becomes signalled when the process ends.
bool ProgramUnderTest::IsRunning() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> ProgramUnderTest::ExitCode() const {
    if (IsRunning()) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

DWORD ProgramUnderTest::Close() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(DefaultTimeout.count())) != WAIT_OBJECT_0)
        throw DriverError("korvimo.exe did not end after its main window was closed");
    return *ExitCode();
}

}  // namespace korvimo::e2e
