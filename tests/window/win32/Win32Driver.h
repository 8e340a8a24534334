#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ButtonPress.h"
#include "DialogWindow.h"
#include "FileChooserWindow.h"
#include "FontChooserWindow.h"
#include "ProgramUnderTest.h"
#include "RemoteRichEdit.h"
#include "WindowDriver.h"

namespace korvimo::window_tests {

// korvimo.exe, started for one test and driven from outside its process as
// a user would: through its buttons (clicked from threads of the driver's,
// so a modal box does not stop it), the real file and font choosers, its
// message boxes and the keyboard.
class Win32Driver : public WindowDriver {
public:
    static std::filesystem::path ProgramPath();
    static std::unique_ptr<WindowDriver> Start(const std::filesystem::path& startFolder);

    explicit Win32Driver(const std::filesystem::path& startFolder);

    std::string DisplayText() const override;
    std::optional<Color> DisplayColor() const override;
    DisplayFont DisplayedFont() const override;
    bool ShowsFirstLine() const override;
    bool MoreBelow() const override;
    void Click(Control button) override;
    std::string MessageAfterClick(Control button, bool withOk) override;
    void Load(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names) override;
    std::string LoadWithMessage(const std::filesystem::path& folder,
                                const std::vector<std::filesystem::path>& names) override;
    void LoadByPath(const std::filesystem::path& file) override;
    void CancelLoad() override;
    FontChooserSeen ChangeFont(const FontChoice& choice) override;
    void Focus(Control control) override;
    std::optional<Control> Focused() const override;
    void PressTab(bool shift) override;
    void Press(Key key) override;
    void Type(std::string_view letters) override;
    WindowFrame Frame() const override;
    ControlPlace Place(Control control) const override;
    Screenshot SaveScreenshot() override;
    bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) override;
    void CheckEndsWell() override;

    // For the checks that only this back end has.
    e2e::ProgramUnderTest& Program() { return program_; }
    e2e::RemoteRichEdit Display() const;
    template <class Chooser>
    struct ChooserClick {
        e2e::ButtonPress press;
        Chooser chooser;
    };
    ChooserClick<e2e::FileChooserWindow> OpenFileChooser();
    ChooserClick<e2e::FontChooserWindow> OpenFontChooser();
    void WaitClickDone(const e2e::ButtonPress& press) const;
    // A click that opens a box; the click is over once the box is closed.
    struct BoxClick {
        e2e::ButtonPress press;
        e2e::DialogWindow box;
    };
    BoxClick ClickForBox(Control button);
    // Checks a message box (its caption, OK and Cancel), closes it and
    // returns its text.
    std::string CloseMessageBox(const e2e::DialogWindow& box, bool withOk) const;

private:
    // The box that opens next over the main window.
    e2e::DialogWindow WaitForBox() const;
    template <class Chooser>
    ChooserClick<Chooser> OpenChooser(Control button, const char* what);

    e2e::ProgramUnderTest program_;
};

}  // namespace korvimo::window_tests
