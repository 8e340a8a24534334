/*
 * Changes the display's font through the Windows font chooser and compares the text format before
 * and after. A question is loaded first, so there is text that must come through unchanged. All
 * cases share one window, and each starts from the format the last one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "FontGlyphs.h"
#include "QuestionFiles.h"
#include "WideText.h"
#include "Win32Test.h"

namespace korvimo::window_tests {
namespace {

using e2e::ToUtf8;

// The Windows font chooser's script box, and the charset that follows from
// it: whatever is chosen, the display's font keeps glyphs for Cyrillic.
TEST_F(Win32Test, ChooserOpensOnTheFaceSizeAndScriptInUseAndAnyChoiceKeepsCyrillicReadable) {
    struct Case {
        const char* what;
        const wchar_t* script;  // empty: left as the chooser opens
        BYTE charset;           // what the display should use after it
    };
    // The order matters: each case expects the chooser to open on Cyrillic, so the one that leaves
    // the Western charset behind comes last.
    const Case cases[] = {
        {"only a size", L"", RUSSIAN_CHARSET},
        {"a size and the Western script", L"Western", ANSI_CHARSET},
    };
    const std::wstring letters = e2e::FromUtf8(reinterpret_cast<const char*>(u8"АБВЖЯабвжяЁё"));
    // A point is 20 twips, and adding 10 rounds to the nearest: 255 twips, or 12.75 points, give
    // 265 / 20 = 13.
    const auto points = [](LONG twips) { return std::to_string((twips + 10) / 20); };
    const auto file = dir.Write("first.txt", FirstFile().Bytes());
    driver.Load(dir.path(), {file.filename()});
    const std::string question = driver.DisplayText();
    const auto initial = driver.Display().AllTextFormat();
    EXPECT_EQ(ToUtf8(e2e::MissingGlyphs(initial.face, initial.charset, letters)), "") << "before any change";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = driver.Display().AllTextFormat();
        // The click is still under way while the chooser is open, so it can be waited for only
        // after Confirm.
        auto [press, chooser] = driver.OpenFontChooser();
        EXPECT_EQ(ToUtf8(chooser.ChosenFace()), ToUtf8(before.face)) << "the chooser opens on the face in use";
        EXPECT_EQ(ToUtf8(chooser.ChosenSize()), points(before.heightTwips)) << "and on the size in use";
        EXPECT_EQ(ToUtf8(chooser.ChosenScript()), "Cyrillic") << "with the script of the charset in use";
        chooser.ChooseSize(L"20");
        if (*c.script) chooser.ChooseScript(c.script);
        chooser.Confirm();
        driver.WaitClickDone(press);

        const auto after = driver.Display().AllTextFormat();
        EXPECT_EQ(driver.DisplayText(), question);
        EXPECT_EQ(ToUtf8(after.face), ToUtf8(initial.face));
        EXPECT_EQ(after.charset, c.charset);
        EXPECT_EQ(points(after.heightTwips), "20");
        EXPECT_EQ(ToUtf8(e2e::MissingGlyphs(after.face, after.charset, letters)), "") << "Cyrillic letters have glyphs";
    }
}

}  // namespace
}  // namespace korvimo::window_tests
