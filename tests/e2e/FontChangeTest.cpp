/*
 * Drives the font button's chooser in the running program and checks what it changes in the
 * display: face, size, charset and colour. A test opens the chooser, makes its choices, confirms
 * or cancels, and waits for the click to end before it reads the display. The face outlasts later
 * commands, while Next and Answer set their own colours, so the tests check the two separately.
 * Faces and colours are compared as text, which keeps failure messages readable.
 */
#include <algorithm>

#include "DriverError.h"
#include "FixedTexts.h"
#include "FontChooserWindow.h"
#include "FontGlyphs.h"
#include "KorvimoTest.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

class FontChangeTest : public KorvimoTest {
protected:
    // A face the chooser offers other than the one in use; Wine ships Tahoma.
    static std::wstring OtherFace(const FontChooserWindow& chooser) {
        const auto faces = chooser.Faces();
        const std::wstring current = chooser.ChosenFace();
        // Tahoma is taken only when it is listed and not already in use, since choosing the
        // current face would prove nothing.
        if (std::find(faces.begin(), faces.end(), L"Tahoma") != faces.end() && current != L"Tahoma") return L"Tahoma";
        // Names starting with "@" are the variants Windows offers for vertical text, so they are
        // passed over.
        for (const auto& face : faces)
            if (face != current && !face.starts_with(L"@")) return face;
        // Fails loudly, because returning the current face would let the face checks pass without
        // any change.
        throw DriverError("the font chooser offers no other face");
    }

    // Picks a face and a colour in the chooser and confirms; returns the face.
    std::wstring ChangeFont(COLORREF color) {
        // The click is still running while the chooser is open; it ends only after the chooser
        // closes.
        auto [press, chooser] = OpenFontChooser();
        const std::wstring face = OtherFace(chooser);
        chooser.ChooseFace(face);
        chooser.ChooseColor(color);
        chooser.Confirm();
        // The caller reads the display next, so the program must have finished handling the
        // choice.
        WaitClickDone(press);
        return face;
    }
};

TEST_F(FontChangeTest, ChosenFaceStaysAndTheRedColourHoldsUntilTheNextCommand) {
    Load({FirstFile()});
    const std::string question = DisplayText();
    const std::wstring face = ChangeFont(clRed);
    EXPECT_EQ(DisplayText(), question) << "the font change leaves the text alone";
    EXPECT_EQ(ToUtf8(Display().AllTextFormat().face), ToUtf8(face));
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clRed)) << "the chosen colour applies at once";

    Click(NextButton);
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clBlack)) << "Next shows its question in black";
    EXPECT_EQ(ToUtf8(Display().AllTextFormat().face), ToUtf8(face)) << "the chosen face stays for the rest of the run";
    Click(AnswerButton);
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clGreen));
    EXPECT_EQ(ToUtf8(Display().AllTextFormat().face), ToUtf8(face));
}

TEST_F(FontChangeTest, ChooserOpensOnTheFontInUseAndCancelChangesNothing) {
    Load({FirstFile()});
    const std::wstring face = ChangeFont(clRed);
    // Next turns the red text black, so the chooser's colour below shows whether it opens on the
    // colour in use or on the one last chosen.
    Click(NextButton);
    const std::string question = DisplayText();

    auto [press, chooser] = OpenFontChooser();
    EXPECT_EQ(ToUtf8(chooser.ChosenFace()), ToUtf8(face));
    EXPECT_EQ(ColorName(chooser.ChosenColor()), ColorName(clBlack)) << "the colour now in use, set by Next";
    // Green differs from both earlier colours, so a choice applied despite Cancel would show.
    chooser.ChooseColor(clGreen);
    chooser.Cancel();
    WaitClickDone(press);
    EXPECT_EQ(DisplayText(), question);
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clBlack)) << "a cancelled change leaves the colour";
}

TEST_F(FontChangeTest, ColourChosenBeforeAnyLoadHoldsUntilShowAnswerShowsTheRedNotice) {
    const std::string initial = DisplayText();
    // A COLORREF holds its bytes as 0xBBGGRR, so this is blue and 0x0000FF would be red.
    constexpr COLORREF blue = 0xFF0000;
    ChangeFont(blue);
    EXPECT_EQ(DisplayText(), initial);
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(blue));
    // With nothing loaded, Next opens a message box, which a plain Click would report as an error;
    // Answer writes its notice into the display instead.
    EXPECT_EQ(MessageAfterClick(NextButton), Utf8(NotLoadedMessage));
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(blue)) << "the message box sets no colour";
    Click(AnswerButton);
    EXPECT_EQ(DisplayText(), Shows({NotLoadedNotice}));
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clRed));
}

TEST_F(FontChangeTest, ChooserOpensOnTheFaceSizeAndScriptInUseAndAnyChoiceKeepsCyrillicReadable) {
    struct Case {
        const char* what;
        const wchar_t* script;  // empty: left as the chooser opens
        BYTE charset;           // what the display should use after it
    };
    // The cases share one run, so the second opens on the size 20 left by the first. The Western
    // case must stay last: each pass expects the chooser to open on Cyrillic, which would no
    // longer hold after it.
    const Case cases[] = {
        {"only a size", L"", RUSSIAN_CHARSET},
        {"a size and the Western script", L"Western", ANSI_CHARSET},
    };
    const std::wstring letters = FromUtf8(reinterpret_cast<const char*>(u8"АБВЖЯабвжяЁё"));
    // A twip is a twentieth of a point, and adding 10 rounds to the nearest point: 165 gives 8,
    // 170 gives 9 and 400 gives 20.
    const auto points = [](LONG twips) { return std::to_string((twips + 10) / 20); };
    Load({FirstFile()});
    const std::string question = DisplayText();
    const auto initial = Display().AllTextFormat();
    // A baseline: if the first face already lacked these letters, the check after each change
    // would say nothing about the change.
    EXPECT_EQ(ToUtf8(MissingGlyphs(initial.face, initial.charset, letters)), "") << "before any change";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Display().AllTextFormat();
        auto [press, chooser] = OpenFontChooser();
        EXPECT_EQ(ToUtf8(chooser.ChosenFace()), ToUtf8(before.face)) << "the chooser opens on the face in use";
        EXPECT_EQ(ToUtf8(chooser.ChosenSize()), points(before.heightTwips)) << "and on the size in use";
        EXPECT_EQ(ToUtf8(chooser.ChosenScript()), "Cyrillic") << "with the script of the charset in use";
        chooser.ChooseSize(L"20");
        // An empty script has the terminating zero as its first character, so the chooser's own
        // script is left alone.
        if (*c.script) chooser.ChooseScript(c.script);
        chooser.Confirm();
        WaitClickDone(press);

        const auto after = Display().AllTextFormat();
        EXPECT_EQ(DisplayText(), question);
        EXPECT_EQ(ToUtf8(after.face), ToUtf8(initial.face));
        EXPECT_EQ(after.charset, c.charset);
        EXPECT_EQ(points(after.heightTwips), "20");
        // This must hold for the Western case too, although its charset is not a Cyrillic one.
        EXPECT_EQ(ToUtf8(MissingGlyphs(after.face, after.charset, letters)), "") << "Cyrillic letters have glyphs";
    }
}

}  // namespace
}  // namespace korvimo::e2e
