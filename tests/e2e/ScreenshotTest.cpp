/*
 * Loads two files, waits until the window has painted, then checks that a screenshot of it has
 * detail and saves it as a bitmap in the artifacts folder.
 */
#include <cstdlib>
#include <iostream>

#include "KorvimoTest.h"
#include "Screenshot.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

std::filesystem::path ArtifactsFolder() {
    const char* given = std::getenv("KORVIMO_ARTIFACTS");
    return WindowsPath(given && *given ? given : KORVIMO_ARTIFACTS_DIR);
}

// GetUpdateRect reports on the one window it is given, so the children are walked recursively; a
// control still waiting to paint counts as pending for the whole window.
bool PaintPending(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (PaintPending(child)) return true;
    return false;
}

TEST_F(KorvimoTest, ScreenshotOfTheWindowAfterALoad) {
    Load({FirstFile(), SecondFile()});
    HWND window = Program().Window();
    SetForegroundWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return !PaintPending(window); })) << "the window never finished painting";
    const Screenshot shot(window);
    EXPECT_TRUE(shot.HasDetail()) << "the screen showed one flat colour where the window is";
    const auto file = ArtifactsFolder() / "korvimo-after-load.bmp";
    shot.SaveBmp(file);
    std::cout << "screenshot saved: " << ToUtf8(file.wstring()) << "\n";
}

}  // namespace
}  // namespace korvimo::e2e
