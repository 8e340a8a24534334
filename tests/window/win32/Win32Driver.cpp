/*
 * Drives korvimo.exe for the window tests: buttons are clicked through a ButtonPress, results are
 * read back from the live controls, and boxes are looked for by the program's process and main
 * window. A click that opens a modal box stays unfinished until the box is closed, so methods that
 * expect one get it from ClickForBox, answer it and only then call WaitClickDone. The choosers
 * take the same path through OpenChooser, which also checks the kind of box. A step that cannot go
 * on throws DriverError, while a wrong caption, colour or exit code is recorded as a test failure.
 */
#include "Win32Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "DialogFinder.h"
#include "DriverError.h"
#include "FixedTexts.h"
#include "Keyboard.h"
#include "Screenshot.h"
#include "SentMessage.h"
#include "Wait.h"
#include "WideText.h"

namespace korvimo::window_tests {

using e2e::ButtonPress;
using e2e::DialogFinder;
using e2e::DialogWindow;
using e2e::DriverError;
using e2e::FileChooserWindow;
using e2e::FontChooserWindow;
using e2e::SentMessage;
using e2e::ToUtf8;

std::string Utf8(std::string_view cp1251) { return e2e::Cp1251ToUtf8(cp1251); }

namespace {

// A face the chooser offers other than the one in use; Wine ships Tahoma.
std::wstring OtherFace(const FontChooserWindow& chooser) {
    const auto faces = chooser.Faces();
    const std::wstring current = chooser.ChosenFace();
    if (std::find(faces.begin(), faces.end(), L"Tahoma") != faces.end() && current != L"Tahoma") return L"Tahoma";
    // Reached when Tahoma is missing or already in use. Names that start with @ are the variants
    // for vertical text, so they are passed over.
    for (const auto& face : faces)
        if (face != current && !face.starts_with(L"@")) return face;
    throw DriverError("the font chooser offers no other face");
}

// Each child window has an update region of its own, so the whole tree is searched. GetUpdateRect
// with no rectangle and FALSE only asks whether something is waiting and erases nothing.
bool PaintPending(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (PaintPending(child)) return true;
    return false;
}

std::filesystem::path ArtifactsFolder() {
    const char* given = std::getenv("KORVIMO_ARTIFACTS");
    // A variable that is set but empty counts as not given, and the folder fixed at build time is
    // used.
    return e2e::WindowsPath(given && *given ? given : KORVIMO_ARTIFACTS_DIR);
}

std::wstring WindowText(HWND window) {
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

}  // namespace

std::filesystem::path Win32Driver::ProgramPath() { return e2e::WindowsPath(KORVIMO_EXE_PATH); }

std::unique_ptr<WindowDriver> Win32Driver::Start(const std::filesystem::path& startFolder) {
    return std::make_unique<Win32Driver>(startFolder);
}

Win32Driver::Win32Driver(const std::filesystem::path& startFolder) : program_(ProgramPath(), startFolder) {}

e2e::RemoteRichEdit Win32Driver::Display() const {
    return e2e::RemoteRichEdit(program_.Control(e2e::RichEdit), program_.Process());
}

std::string Win32Driver::DisplayText() const {
    // Line ends at the end of the text are dropped, so "a\n\n" reads as "a" and a display holding
    // only line ends reads as empty. Those inside the text stay.
    std::string text = ToUtf8(Display().Text());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::optional<Color> Win32Driver::DisplayColor() const {
    const auto format = Display().AllTextFormat();
    // Mixed colours fail the test but do not stop it; the caller then gets no colour rather than
    // one picked from several.
    EXPECT_TRUE(format.uniformColor) << "the display's text has more than one colour";
    if (!format.uniformColor) return std::nullopt;
    return format.color;
}

DisplayFont Win32Driver::DisplayedFont() const {
    const auto format = Display().AllTextFormat();
    // A twip is 1/1440 inch and pixels are taken at 96 to the inch. Pixels are cut to a whole
    // number, while points, of 20 twips each, are rounded by the added 10: 195 twips give 13
    // pixels and 205 / 20 = 10 points.
    return {.face = ToUtf8(format.face),
            .pixels = static_cast<int>(format.heightTwips * 96 / 1440),
            .points = static_cast<int>((format.heightTwips + 10) / 20)};
}

bool Win32Driver::ShowsFirstLine() const { return Display().FirstVisibleLine() == 0; }

bool Win32Driver::MoreBelow() const { return Display().LastLineBelowView(); }

// For a click that should finish without a box. The wait also ends when a box appears, so an
// unexpected one is reported at once with its description instead of after the full timeout.
void Win32Driver::Click(Control button) {
    ButtonPress press(program_.Control(button));
    const DialogFinder boxes(program_.ProcessId(), program_.Window());
    HWND box = nullptr;
    e2e::WaitUntil([&] { return press.Done() || (box = boxes.Find()) != nullptr; });
    if (!press.Done()) {
        // WM_NULL asks for no work, so an answer within 2000 ms only shows that the window still
        // handles messages. That separates a slow click from a hung program in the error text.
        const bool answers = SentMessage(program_.Window(), WM_NULL, 0, 0, e2e::Millis{2000}).has_value();
        throw DriverError(std::string(e2e::ControlName(button)) + " did not finish its work" +
                          (box       ? ": it opened " + DialogWindow(box).Describe()
                           : answers ? ", though the window answers messages"
                                     : "; the window does not answer"));
    }
}

Win32Driver::BoxClick Win32Driver::ClickForBox(Control button) {
    ButtonPress press(program_.Control(button));
    const DialogFinder boxes(program_.ProcessId(), program_.Window());
    HWND box = nullptr;
    // The box is looked for before the click is asked about, and the check below goes by the box
    // alone. A click that ends without a box stops the wait early.
    e2e::WaitUntil([&] { return (box = boxes.Find()) != nullptr || press.Done(); });
    if (!box) {
        throw DriverError(std::string(e2e::ControlName(button)) + " opened no box" +
                          (press.Done() ? "; its click was over without one" : ""));
    }
    return {press, DialogWindow(box)};
}

// Call this only after the box is closed: the click lasts as long as its box, so waiting earlier
// would fail.
void Win32Driver::WaitClickDone(const ButtonPress& press) const {
    if (!press.WaitDone()) throw DriverError("the click was not over after its box closed");
}

// Unlike ClickForBox this starts no click, so it suits a box that a click already under way opens
// later.
DialogWindow Win32Driver::WaitForBox() const {
    return DialogWindow(DialogFinder(program_.ProcessId(), program_.Window()).WaitFor());
}

std::string Win32Driver::CloseMessageBox(const DialogWindow& box, bool withOk) const {
    // These checks record failures without returning, so the box is still closed below and the
    // click behind it can end.
    EXPECT_EQ(ToUtf8(box.Caption()), Utf8(MessageBoxCaption)) << box.Describe();
    EXPECT_TRUE(box.HasItem(IDOK) && box.HasItem(IDCANCEL)) << box.Describe() << " lacks OK or Cancel";
    // Read before closing, as the text goes with the box.
    const std::string text = ToUtf8(box.MessageText());
    box.Close(withOk ? IDOK : IDCANCEL);
    return text;
}

std::string Win32Driver::MessageAfterClick(Control button, bool withOk) {
    auto [press, box] = ClickForBox(button);
    const std::string text = CloseMessageBox(box, withOk);
    WaitClickDone(press);
    return text;
}

// The kind of box is checked before it is wrapped, so a message box in place of a chooser is
// described in the error and not operated as a chooser. The parameter what serves only for that
// error. The definition can stay in this source file because both uses are just below.
template <class Chooser>
Win32Driver::ChooserClick<Chooser> Win32Driver::OpenChooser(Control button, const char* what) {
    auto [press, box] = ClickForBox(button);
    if (!Chooser::Is(box.Handle()))
        throw DriverError(std::string(e2e::ControlName(button)) + " opened " + box.Describe() + " instead of the " +
                          what);
    return {press, Chooser(box.Handle())};
}

Win32Driver::ChooserClick<FileChooserWindow> Win32Driver::OpenFileChooser() {
    return OpenChooser<FileChooserWindow>(e2e::LoadButton, "file chooser");
}

Win32Driver::ChooserClick<FontChooserWindow> Win32Driver::OpenFontChooser() {
    return OpenChooser<FontChooserWindow>(e2e::FontButton, "font chooser");
}

namespace {

std::vector<std::wstring> WideNames(const std::vector<std::filesystem::path>& names) {
    std::vector<std::wstring> wide;
    for (const auto& name : names) wide.push_back(name.wstring());
    return wide;
}

}  // namespace

// Returns once the click is over, not merely when the chooser has its answer. A load that brings
// up a message box needs LoadWithMessage, because that box would hold the click open.
void Win32Driver::Load(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names) {
    auto [press, chooser] = OpenFileChooser();
    chooser.Choose(folder, WideNames(names));
    WaitClickDone(press);
}

std::string Win32Driver::LoadWithMessage(const std::filesystem::path& folder,
                                         const std::vector<std::filesystem::path>& names) {
    auto [press, chooser] = OpenFileChooser();
    chooser.Choose(folder, WideNames(names));
    // The same click goes on from the chooser to the message box, so the press is waited for only
    // after both have been answered.
    const std::string text = CloseMessageBox(WaitForBox(), true);
    WaitClickDone(press);
    return text;
}

void Win32Driver::LoadByPath(const std::filesystem::path& file) {
    auto [press, chooser] = OpenFileChooser();
    chooser.ChooseByPath(file);
    WaitClickDone(press);
}

void Win32Driver::CancelLoad() {
    auto [press, chooser] = OpenFileChooser();
    chooser.Cancel();
    WaitClickDone(press);
}

FontChooserSeen Win32Driver::ChangeFont(const FontChoice& choice) {
    auto [press, chooser] = OpenFontChooser();
    // Taken before any choice is made, so it holds what the chooser showed on opening. The face
    // picked below is added separately and stays empty when none was asked for.
    FontChooserSeen seen{.face = ToUtf8(chooser.ChosenFace()), .color = chooser.ChosenColor(), .pickedFace = {}};
    if (choice.otherFace) {
        const std::wstring face = OtherFace(chooser);
        chooser.ChooseFace(face);
        seen.pickedFace = ToUtf8(face);
    }
    // An empty size or a missing colour leaves the chooser's own value alone. The choices are made
    // even when confirm is false, so cancelling is tested with changes to discard.
    if (!choice.points.empty()) chooser.ChooseSize(e2e::FromUtf8(choice.points));
    if (choice.color) chooser.ChooseColor(*choice.color);
    if (choice.confirm)
        chooser.Confirm();
    else
        chooser.Cancel();
    WaitClickDone(press);
    return seen;
}

void Win32Driver::Focus(Control control) {
    e2e::Keyboard::Focus(program_.GuiThreadId(), program_.Window(), program_.Control(control));
}

// Finds the control by comparing window handles. The result is empty both when nothing in the
// program's GUI thread has the focus and when a window outside this list has it.
std::optional<Control> Win32Driver::Focused() const {
    HWND focus = e2e::Keyboard::FocusOf(program_.GuiThreadId());
    for (Control c : {LoadButton, PreviousButton, NextButton, AnswerButton, RichEdit, FontButton, HtmlButton})
        if (focus && focus == program_.Control(c)) return c;
    return std::nullopt;
}

void Win32Driver::PressTab(bool shift) { e2e::Keyboard::Press(VK_TAB, shift); }

void Win32Driver::Press(Key key) {
    switch (key) {
        case Key::Space: e2e::Keyboard::Press(VK_SPACE); break;
        case Key::Enter: e2e::Keyboard::Press(VK_RETURN); break;
        // The keypad's Enter shares its virtual key with the main Enter, so the last argument
        // tells them apart.
        case Key::KeypadEnter: e2e::Keyboard::Press(VK_RETURN, false, true); break;
        case Key::CtrlZ: e2e::Keyboard::PressWithCtrl('Z'); break;
    }
}

// Takes only the letters a to z: 'b' becomes 'B', 0x42, which is also the virtual-key code of that
// key.
void Win32Driver::Type(std::string_view letters) {
    // A letter's key is its capital; without Shift it types the small one.
    for (const char letter : letters) e2e::Keyboard::Press(static_cast<WORD>(letter - 'a' + 'A'));
}

WindowFrame Win32Driver::Frame() const {
    HWND window = program_.Window();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    RECT client{};
    GetClientRect(window, &client);
    RECT frame{};
    GetWindowRect(window, &frame);
    // Where a sizing border would be, the frame must offer none.
    bool sizingBorder = false;
    // The right and bottom of a window rectangle lie just outside it, hence the - 1 to hit the
    // last pixel. The second point is on the left edge, 40 pixels down and so away from the top
    // corner. Both are screen coordinates, as WM_NCHITTEST expects.
    for (const POINT corner : {POINT{frame.right - 1, frame.bottom - 1}, POINT{frame.left, frame.top + 40}}) {
        const auto hit = SentMessage(window, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y));
        if (!hit) throw DriverError("the main window did not answer WM_NCHITTEST");
        // The sizing codes run without a gap from HTLEFT to HTBOTTOMRIGHT; a plain border answers
        // HTBORDER, which is outside them.
        if (*hit >= HTSIZEFIRST && *hit <= HTSIZELAST) sizingBorder = true;
    }
    // Either the style or the hit test is enough to make the window resizable. WS_CAPTION consists
    // of two bits, one of them WS_BORDER, so it is compared whole: a border alone is no caption.
    return {.caption = ToUtf8(WindowText(window)),
            .clientWidth = static_cast<int>(client.right - client.left),
            .clientHeight = static_cast<int>(client.bottom - client.top),
            .left = static_cast<int>(frame.left),
            .top = static_cast<int>(frame.top),
            .resizable = (style & WS_THICKFRAME) != 0 || sizingBorder,
            .minimiseBox = (style & WS_MINIMIZEBOX) != 0,
            .maximiseBox = (style & WS_MAXIMIZEBOX) != 0,
            .closeBox = (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) != 0,
            .menu = GetMenu(window) != nullptr};
}

ControlPlace Win32Driver::Place(Control id) const {
    HWND control = program_.Control(id);
    wchar_t className[64] = L"";
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    const auto is = [&](const wchar_t* name) {
        return CompareStringOrdinal(className, -1, name, -1, TRUE) == CSTR_EQUAL;
    };
    RECT rect{};
    GetWindowRect(control, &rect);
    // Treats the rectangle as two points and moves both from the screen to the main window's
    // client area. With the client area's corner at 100,130 on the screen, a control at 110,150
    // gets left 10 and top 20.
    MapWindowPoints(nullptr, program_.Window(), reinterpret_cast<POINT*>(&rect), 2);
    // An unexpected class is given by name, so a failed comparison shows what the control really
    // is.
    return {.kind = is(L"Button")        ? "button"
                    : is(L"RICHEDIT50W") ? "display"
                                         : "window class " + ToUtf8(className),
            .left = static_cast<int>(rect.left),
            .top = static_cast<int>(rect.top),
            .width = static_cast<int>(rect.right - rect.left),
            .height = static_cast<int>(rect.bottom - rect.top),
            .visible = IsWindowVisible(control) != FALSE,
            .enabled = IsWindowEnabled(control) != FALSE,
            .caption = ToUtf8(WindowText(control))};
}

Screenshot Win32Driver::SaveScreenshot() {
    HWND window = program_.Window();
    SetForegroundWindow(window);
    // Asked after the window is brought to the front, since that may itself call for more
    // painting.
    if (!e2e::WaitUntil([&] { return !PaintPending(window); })) throw DriverError("the window never finished painting");
    const e2e::Screenshot shot(window);
    std::filesystem::create_directories(ArtifactsFolder());
    const auto file = ArtifactsFolder() / "korvimo-after-load.bmp";
    shot.SaveBmp(file);
    return {.file = file, .hasDetail = shot.HasDetail()};
}

bool Win32Driver::Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return e2e::WaitUntil(condition, timeout);
}

// The order matters: a program that has ended has no window to search or close, and a box left
// open is reported before the main window behind it is closed. Each finding returns early, so one
// cause gives one failure.
void Win32Driver::CheckEndsWell() {
    if (!program_.IsRunning()) {
        ADD_FAILURE() << "korvimo.exe is no longer running; exit code " << program_.ExitCode().value_or(0);
        return;
    }
    if (HWND box = DialogFinder(program_.ProcessId(), program_.Window()).Find()) {
        ADD_FAILURE() << "a box is still open at the end of the test: " << DialogWindow(box).Describe();
        return;
    }
    EXPECT_EQ(program_.Close(), 0u) << "exit code of korvimo.exe after closing its window";
}

}  // namespace korvimo::window_tests
