/*
 * Drives the window's font chooser and checks how long each choice lasts. A chosen face outlives
 * the commands that follow, while a command that shows a text sets its own colour: black for a
 * question, green for an answer, red for the notice that nothing is loaded.
 */
#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

TEST_P(Window, ChosenFaceStaysAndTheRedColourHoldsUntilTheNextCommand) {
    Load({FirstFile()});
    const std::string question = DisplayText();
    // The test names no face itself: the driver picks another one and returns its name, which the
    // later checks compare with.
    const std::string face =
        Driver().ChangeFont({.otherFace = true, .points = {}, .color = clRed, .confirm = true}).pickedFace;
    EXPECT_EQ(DisplayText(), question) << "the font change leaves the text alone";
    EXPECT_EQ(Driver().DisplayedFont().face, face);
    EXPECT_EQ(DisplayColor(), ColorName(clRed)) << "the chosen colour applies at once";

    Driver().Click(NextButton);
    EXPECT_EQ(DisplayColor(), ColorName(clBlack)) << "Next shows its question in black";
    EXPECT_EQ(Driver().DisplayedFont().face, face) << "the chosen face stays for the rest of the run";
    Driver().Click(AnswerButton);
    EXPECT_EQ(DisplayColor(), ColorName(clGreen));
    EXPECT_EQ(Driver().DisplayedFont().face, face);
}

TEST_P(Window, ChooserOpensOnTheFontInUseAndCancelChangesNothing) {
    Load({FirstFile()});
    const std::string face =
        Driver().ChangeFont({.otherFace = true, .points = {}, .color = clRed, .confirm = true}).pickedFace;
    Driver().Click(NextButton);
    const std::string question = DisplayText();

    // The cancelled colour, green, differs from the black in use, so a change that slipped through
    // would show. The result holds what the chooser displayed.
    const FontChooserSeen seen =
        Driver().ChangeFont({.otherFace = false, .points = {}, .color = clGreen, .confirm = false});
    EXPECT_EQ(seen.face, face);
    EXPECT_EQ(ColorName(seen.color), ColorName(clBlack)) << "the colour now in use, set by Next";
    EXPECT_EQ(DisplayText(), question);
    EXPECT_EQ(DisplayColor(), ColorName(clBlack)) << "a cancelled change leaves the colour";
    EXPECT_EQ(Driver().DisplayedFont().face, face);
}

TEST_P(Window, ColourChosenBeforeAnyLoadHoldsUntilShowAnswerShowsTheRedNotice) {
    const std::string initial = DisplayText();
    // Windows colours keep blue in the high byte, so this is pure blue, a colour none of the
    // program's own texts here use.
    constexpr Color blue = 0xFF0000;
    Driver().ChangeFont({.otherFace = false, .points = {}, .color = blue, .confirm = true});
    EXPECT_EQ(DisplayText(), initial);
    EXPECT_EQ(DisplayColor(), ColorName(blue));
    EXPECT_EQ(Driver().MessageAfterClick(NextButton), Utf8(NotLoadedMessage));
    EXPECT_EQ(DisplayColor(), ColorName(blue)) << "the message box sets no colour";
    // Unlike Next, which answers with a message box, Show Answer writes its notice into the
    // display and so replaces the chosen colour.
    Driver().Click(AnswerButton);
    EXPECT_EQ(DisplayText(), Shows({NotLoadedNotice}));
    EXPECT_EQ(DisplayColor(), ColorName(clRed));
}

TEST_P(Window, ASizeChosenInPointsShowsAtThatSize) {
    Driver().ChangeFont({.otherFace = false, .points = "24", .color = {}, .confirm = true});
    EXPECT_EQ(Driver().DisplayedFont().points, 24);
    EXPECT_EQ(DisplayColor(), ColorName(clBlack));
}

}  // namespace
}  // namespace korvimo::window_tests
