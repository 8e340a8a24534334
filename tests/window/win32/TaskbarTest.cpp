/*
 * Checks how the program stands on the taskbar: a window without area owns the form, holds the
 * only button and passes activation on to the form or its open box. The first two tests use the
 * program that Win32Test starts and closes. The last one ends the program itself, so it starts its
 * own, as the fixture's teardown reports a program that has already ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TempDir.h"
#include "Wait.h"
#include "WideText.h"
#include "Win32Test.h"

namespace korvimo::window_tests {
namespace {

using e2e::ProgramUnderTest;
using e2e::ToUtf8;
using e2e::WaitUntil;

std::wstring TitleOf(HWND window) {
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    return title;
}

// The taskbar's rule: a shown top-level window gets a button unless it is a
// tool window or has an owner, either of which WS_EX_APPWINDOW overrides.
bool HasTaskbarButton(HWND window) {
    if (!IsWindowVisible(window) || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return false;
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    // Tested before the tool window style and the owner, because it outweighs both: an owned
    // window with this style still has a button.
    if (exStyle & WS_EX_APPWINDOW) return true;
    return !(exStyle & WS_EX_TOOLWINDOW) && GetWindow(window, GW_OWNER) == nullptr;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{.processId = processId, .found = {}};
    // EnumWindows returns only after the last callback, so a pointer to the local search stays
    // valid throughout. The lambda must capture nothing to serve as a Windows callback, hence the
    // struct passed through LPARAM.
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == s.processId) s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(Win32Test, TheOneTaskbarButtonIsTheApplicationsTitledKorvimoWhichOwnsTheForm) {
    HWND form = driver.Program().Window();
    HWND application = GetWindow(form, GW_OWNER);
    ASSERT_NE(application, nullptr) << "the form has no owner";
    EXPECT_EQ(ToUtf8(TitleOf(application)), "Korvimo");
    EXPECT_EQ(ToUtf8(TitleOf(form)), ToUtf8(L"Тренинг «Korvimo»")) << "the form keeps its caption";
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    RECT rect{};
    GetWindowRect(application, &rect);
    // A window must be visible to have a button, so this one is kept out of sight by its size
    // instead: no width or no height counts as empty.
    EXPECT_TRUE(IsRectEmpty(&rect)) << "the application's window shows nothing of itself";

    std::vector<std::string> withButton;
    for (HWND window : TopLevelWindowsOf(driver.Program().ProcessId()))
        if (HasTaskbarButton(window)) withButton.push_back(ToUtf8(TitleOf(window)));
    EXPECT_EQ(withButton, std::vector<std::string>{"Korvimo"}) << "the windows the taskbar lists";
}

TEST_F(Win32Test, ActivatingTheApplicationWindowActivatesTheFormOrItsOpenBox) {
    HWND form = driver.Program().Window();
    HWND application = GetWindow(form, GW_OWNER);
    ASSERT_NE(application, nullptr);
    // As a click on its taskbar button does.
    SetForegroundWindow(application);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form; }))
        << "foreground: " << ToUtf8(TitleOf(GetForegroundWindow()));

    // The click is still running here, held up by its modal box, so activation must now lead to
    // the box and not to the form behind it.
    auto [press, box] = driver.ClickForBox(NextButton);
    SetForegroundWindow(application);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box.Handle(); }))
        << "foreground: " << ToUtf8(TitleOf(GetForegroundWindow()));
    driver.CloseMessageBox(box, true);
    driver.WaitClickDone(press);
}

TEST(KorvimoApplicationWindow, ClosingItAsTheTaskbarButtonDoesEndsTheProgram) {
    const korvimo::testing::TempDir folder;
    ProgramUnderTest program(Win32Driver::ProgramPath(), folder.path());
    HWND application = GetWindow(program.Window(), GW_OWNER);
    ASSERT_NE(application, nullptr);
    // Posting returns before the program has handled the message, so its end has to be waited for.
    PostMessageW(application, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !program.IsRunning(); })) << "still running";
    EXPECT_EQ(program.ExitCode().value_or(1), 0u);
}

}  // namespace
}  // namespace korvimo::window_tests
