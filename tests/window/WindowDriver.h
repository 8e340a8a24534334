#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "Display.h"

namespace korvimo::window_tests {

using e2e::Control;
using enum e2e::Control;

// Windows-1251 bytes in UTF-8, converted the way the back end's platform
// converts them (Windows itself, Qt's decoder) rather than by the program's
// own table, so that the two are held to each other. One per back end.
std::string Utf8(std::string_view cp1251);

// What to do in the font chooser; anything left empty stays as it opened.
struct FontChoice {
    bool otherFace = false;  // a face it offers other than the one in use
    std::string points;      // a size in points, as typed
    std::optional<Color> color;
    bool confirm = true;
};

// What the font chooser showed when it opened, and the face picked in it.
struct FontChooserSeen {
    std::string face;
    Color color = clBlack;
    std::string pickedFace;  // with FontChoice::otherFace
};

struct DisplayFont {
    std::string face;  // the face asked for
    int pixels = 0;    // at 96 pixels per inch
    int points = 0;    // rounded
};

struct WindowFrame {
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    int left = 0;  // the frame's place on the screen
    int top = 0;
    bool resizable = true;
    bool minimiseBox = true;
    bool maximiseBox = true;
    bool closeBox = false;
    bool menu = true;
};

struct ControlPlace {
    std::string kind;  // "button", "display", or what the control is instead
    int left = 0;      // in the window's client area
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = false;
    bool enabled = false;
    std::string caption;
};

struct Screenshot {
    std::filesystem::path file;
    bool hasDetail = false;  // anything but one flat colour
};

enum class Key { Space, Enter, KeypadEnter, CtrlZ };

// The trainer's window as a user works it: one back end's window, started in
// a folder of the test's, and ended with the driver. Texts are UTF-8 with
// LF line ends. A step that cannot be done as planned throws, and GoogleTest
// reports what the driver saw.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // The display's text, without the line ends after its last line.
    virtual std::string DisplayText() const = 0;
    // The one colour of all its text; fails the test and returns nothing if
    // the text has more than one.
    virtual std::optional<Color> DisplayColor() const = 0;
    virtual DisplayFont DisplayedFont() const = 0;
    // Whether the display shows its text from the first line.
    virtual bool ShowsFirstLine() const = 0;
    // Whether there is more of the text below what the display shows.
    virtual bool MoreBelow() const = 0;

    // A click whose handler opens no box.
    virtual void Click(Control button) = 0;
    // A click that opens a message box, which is checked (its caption, OK
    // and Cancel) and closed with OK or Cancel; its text.
    virtual std::string MessageAfterClick(Control button, bool withOk = true) = 0;

    // The load button with the names typed into the file chooser, after
    // going to the folder: one name as it is, several quoted.
    virtual void Load(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names) = 0;
    // The same, when the load then shows a message box: its text (closed with OK).
    virtual std::string LoadWithMessage(const std::filesystem::path& folder,
                                        const std::vector<std::filesystem::path>& names) = 0;
    // The load button with one file's full path typed into the chooser.
    virtual void LoadByPath(const std::filesystem::path& file) = 0;
    virtual void CancelLoad() = 0;

    virtual FontChooserSeen ChangeFont(const FontChoice& choice) = 0;

    virtual void Focus(Control control) = 0;
    // The control with the keyboard focus, or nothing of the window's.
    virtual std::optional<Control> Focused() const = 0;
    virtual void PressTab(bool shift) = 0;
    virtual void Press(Key key) = 0;
    // Small Latin letters, typed into the control with the focus.
    virtual void Type(std::string_view letters) = 0;

    virtual WindowFrame Frame() const = 0;
    virtual ControlPlace Place(Control control) const = 0;
    // Into the folder of the tests' artifacts ($KORVIMO_ARTIFACTS), under
    // the back end's own name.
    virtual Screenshot SaveScreenshot() = 0;

    // Keeps the window going until the condition holds; false at the timeout.
    virtual bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) = 0;
    // At the end of a test that passed: no box left open, and for a
    // program of its own, still running and ending well when closed.
    virtual void CheckEndsWell() = 0;
};

// A back end's driver, and its name in the test names.
struct DriverMaker {
    const char* name;
    std::unique_ptr<WindowDriver> (*start)(const std::filesystem::path& startFolder);
};

}  // namespace korvimo::window_tests
