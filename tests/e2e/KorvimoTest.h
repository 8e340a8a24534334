#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ButtonPress.h"
#include "Controls.h"
#include "DialogWindow.h"
#include "Display.h"
#include "FileChooserWindow.h"
#include "FontChooserWindow.h"
#include "ProgramUnderTest.h"
#include "QuestionFiles.h"
#include "RemoteRichEdit.h"
#include "TempDir.h"
#include "WideText.h"

namespace korvimo::e2e {

// One run of korvimo.exe in a fresh folder, driven through its window as a
// user would, and closed at the end of the test.
class KorvimoTest : public ::testing::Test {
public:
    static std::filesystem::path ProgramPath();

protected:
    void SetUp() override;
    void TearDown() override;

    // Where the question files lie: a folder with a Cyrillic name.
    const std::filesystem::path& QuestionFolder() const { return questionFolder_; }
    // Where the program starts, so nothing it writes before a load lands elsewhere.
    const std::filesystem::path& StartFolder() const { return startFolder_; }
    void Write(const QuestionFile& file) const;
    // A file of the question folder with exactly these bytes.
    void WriteBytes(const std::wstring& name, std::string_view bytes) const;

    ProgramUnderTest& Program() { return *program_; }
    RemoteRichEdit Display() const;
    // UTF-8, with LF line ends and without the line ends after the last line.
    std::string DisplayText() const;
    // The one colour of all the display's text; fails the test if it is mixed.
    COLORREF DisplayColor() const;

    // A click whose handler opens no box.
    void Click(Control button);
    // A click that opens a box; the click is over once the box is closed.
    struct BoxClick {
        ButtonPress press;
        DialogWindow box;
    };
    BoxClick ClickForBox(Control button);
    void WaitClickDone(const ButtonPress& press) const;
    // The box that opens next over the main window.
    DialogWindow WaitForBox() const;
    // Checks a message box (its caption and that it offers OK and Cancel),
    // closes it with the given button and returns its text in UTF-8.
    std::string CloseMessageBox(const DialogWindow& box, int closeWith = IDOK) const;
    // Clicks, and closes the message box that opens.
    std::string MessageAfterClick(Control button, int closeWith = IDOK);

    // The load button's file chooser and the font button's font chooser, open.
    template <class Chooser>
    struct ChooserClick {
        ButtonPress press;
        Chooser chooser;
    };
    ChooserClick<FileChooserWindow> OpenFileChooser();
    ChooserClick<FontChooserWindow> OpenFontChooser();

    // The load button with the chooser filled in: the files of the question folder.
    void Load(const std::vector<std::wstring>& names);
    void Load(const std::vector<QuestionFile>& files);
    void CancelLoad();

    // What the display should show for texts appended as lines.
    static std::string Shows(const std::vector<std::string_view>& cp1251Lines);
    // A question as Next and Previous show it: from the word "Вопрос" on.
    static std::string_view FromMarker(std::string_view question);

private:
    template <class Chooser>
    ChooserClick<Chooser> OpenChooser(Control button, const char* what);

    korvimo::testing::TempDir dir_;
    std::filesystem::path questionFolder_;
    std::filesystem::path startFolder_;
    std::unique_ptr<ProgramUnderTest> program_;
};

std::string Utf8(std::string_view cp1251);
// "0x0000FF", for colour checks that say what they saw.
std::string ColorName(COLORREF color);

}  // namespace korvimo::e2e
