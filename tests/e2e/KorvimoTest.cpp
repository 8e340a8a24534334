/*
 * Runs the program once for each test and turns clicks, choosers and display contents into calls a
 * test can read. SetUp makes the folders and starts the program; TearDown expects it to be
 * running, with no box open, and to close with exit code 0. A button press runs alongside the
 * test, which waits until the press is over or a box appears. After closing a box, a test must
 * wait for the press to end before it reads the display. Trouble in driving the window throws
 * DriverError, while wrong results are recorded as test failures.
 */
#include "KorvimoTest.h"

#include <cstdio>

#include "DialogFinder.h"
#include "DriverError.h"
#include "FixedTexts.h"
#include "WideText.h"

namespace korvimo::e2e {

std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

std::string ColorName(COLORREF color) {
    char text[16];
    // At most "0x", eight digits and the final zero are written, eleven characters, so the buffer
    // cannot be too short.
    std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(color));
    return text;
}

std::filesystem::path KorvimoTest::ProgramPath() { return WindowsPath(KORVIMO_EXE_PATH); }

void KorvimoTest::SetUp() {
    questionFolder_ = dir_.path() / L"Вопросы «Весна»";
    startFolder_ = dir_.path() / L"start";
    std::filesystem::create_directories(questionFolder_);
    std::filesystem::create_directories(startFolder_);
    // Comes last, since the folder the program starts in must exist by then.
    program_ = std::make_unique<ProgramUnderTest>(ProgramPath(), startFolder_);
}

void KorvimoTest::TearDown() {
    // The pointer is null when SetUp threw before the start. After a failure the state of the
    // window is unknown, and further checks would only bury the first message.
    if (!program_ || HasFailure()) return;  // the destructor ends whatever is left
    if (!program_->IsRunning()) {
        ADD_FAILURE() << "korvimo.exe is no longer running; exit code " << program_->ExitCode().value_or(0);
        return;
    }
    // Checked before closing, so that the failure describes the forgotten box rather than a close
    // that went wrong.
    if (HWND box = DialogFinder(program_->ProcessId(), program_->Window()).Find()) {
        ADD_FAILURE() << "a box is still open at the end of the test: " << DialogWindow(box).Describe();
        return;
    }
    EXPECT_EQ(program_->Close(), 0u) << "exit code of korvimo.exe after closing its window";
}

void KorvimoTest::Write(const QuestionFile& file) const { WriteBytes(file.name, file.Bytes()); }

void KorvimoTest::WriteBytes(const std::wstring& name, std::string_view bytes) const {
    // The temporary folder takes paths relative to itself, so the question folder's absolute path
    // is cut back first.
    dir_.Write(std::filesystem::relative(questionFolder_ / name, dir_.path()), bytes);
}

RemoteRichEdit KorvimoTest::Display() const {
    return RemoteRichEdit(program_->Control(RichEdit), program_->Process());
}

std::string KorvimoTest::DisplayText() const {
    // Line ends at the end are dropped here and in Shows() alike; the two must stay in step or
    // equal texts would compare as different.
    std::string text = ToUtf8(Display().Text());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

COLORREF KorvimoTest::DisplayColor() const {
    const auto format = Display().AllTextFormat();
    // Records the failure but goes on, so the caller still gets a colour to compare.
    EXPECT_TRUE(format.uniformColor) << "the display's text has more than one colour";
    return format.color;
}

void KorvimoTest::Click(Control button) {
    ButtonPress press(program_->Control(button));
    const DialogFinder boxes(program_->ProcessId(), program_->Window());
    HWND box = nullptr;
    // Waiting for a box as well lets an unexpected one end the wait at once instead of using up
    // the time limit.
    WaitUntil([&] { return press.Done() || (box = boxes.Find()) != nullptr; });
    if (!press.Done()) {
        DWORD_PTR ignored = 0;
        // WM_NULL does nothing, so a reply within two seconds only shows that the window still
        // handles messages. That tells a click that is merely slow from a window that hangs.
        const bool answers =
            SendMessageTimeoutW(program_->Window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored) != 0;
        throw DriverError(std::string(ControlName(button)) + " did not finish its work" +
                          (box ? ": it opened " + DialogWindow(box).Describe()
                               : answers ? ", though the window answers messages" : "; the window does not answer"));
    }
}

KorvimoTest::BoxClick KorvimoTest::ClickForBox(Control button) {
    ButtonPress press(program_->Control(button));
    const DialogFinder boxes(program_->ProcessId(), program_->Window());
    HWND box = nullptr;
    // The box is looked for first, the reverse of Click(), because here a box is the success.
    WaitUntil([&] { return (box = boxes.Find()) != nullptr || press.Done(); });
    if (!box) {
        throw DriverError(std::string(ControlName(button)) + " opened no box" +
                          (press.Done() ? "; its click was over without one" : ""));
    }
    // The press is still under way. The caller must close the box and then call WaitClickDone().
    return {press, DialogWindow(box)};
}

void KorvimoTest::WaitClickDone(const ButtonPress& press) const {
    // Call this only once the box is closed: an open one keeps the click from ending, and the wait
    // would run out.
    if (!press.WaitDone()) throw DriverError("the click was not over after its box closed");
}

DialogWindow KorvimoTest::WaitForBox() const {
    // Serves a click that opens a second box after its first, as a load with too many questions
    // does.
    return DialogWindow(DialogFinder(program_->ProcessId(), program_->Window()).WaitFor());
}

std::string KorvimoTest::CloseMessageBox(const DialogWindow& box, int closeWith) const {
    // These checks do not stop the test, so the box is closed even if one fails.
    EXPECT_EQ(ToUtf8(box.Caption()), Utf8(MessageBoxCaption)) << box.Describe();
    EXPECT_TRUE(box.HasItem(IDOK) && box.HasItem(IDCANCEL)) << box.Describe() << " lacks OK or Cancel";
    // Read before closing, as the text goes with the window.
    const std::string text = ToUtf8(box.MessageText());
    box.Close(closeWith);
    return text;
}

std::string KorvimoTest::MessageAfterClick(Control button, int closeWith) {
    auto [press, box] = ClickForBox(button);
    const std::string text = CloseMessageBox(box, closeWith);
    WaitClickDone(press);
    return text;
}

template <class Chooser>
KorvimoTest::ChooserClick<Chooser> KorvimoTest::OpenChooser(Control button, const char* what) {
    auto [press, box] = ClickForBox(button);
    // The kind of box is checked before it is wrapped, so a message box in place of a chooser is
    // reported with its description.
    if (!Chooser::Is(box.Handle()))
        throw DriverError(std::string(ControlName(button)) + " opened " + box.Describe() + " instead of the " + what);
    return {press, Chooser(box.Handle())};
}

KorvimoTest::ChooserClick<FileChooserWindow> KorvimoTest::OpenFileChooser() {
    return OpenChooser<FileChooserWindow>(LoadButton, "file chooser");
}

KorvimoTest::ChooserClick<FontChooserWindow> KorvimoTest::OpenFontChooser() {
    return OpenChooser<FontChooserWindow>(FontButton, "font chooser");
}

void KorvimoTest::Load(const std::vector<std::wstring>& names) {
    auto [press, chooser] = OpenFileChooser();
    chooser.Choose(questionFolder_, names);
    WaitClickDone(press);
}

void KorvimoTest::Load(const std::vector<QuestionFile>& files) {
    std::vector<std::wstring> names;
    for (const auto& file : files) {
        Write(file);
        names.push_back(file.name);
    }
    // The files keep the order given, which decides how their questions are numbered.
    Load(names);
}

void KorvimoTest::CancelLoad() {
    auto [press, chooser] = OpenFileChooser();
    chooser.Cancel();
    WaitClickDone(press);
}

std::string KorvimoTest::Shows(const std::vector<std::string_view>& cp1251Lines) {
    std::string text;
    for (size_t i = 0; i < cp1251Lines.size(); ++i) {
        // Separators go between the lines only. A question that ends in its own line end is thus
        // followed by a blank line: "Q\n" and "H" give "Q\n\nH".
        if (i > 0) text += '\n';
        text += cp1251Lines[i];
    }
    std::string utf8 = Utf8(text);
    while (!utf8.empty() && utf8.back() == '\n') utf8.pop_back();
    return utf8;
}

std::string_view KorvimoTest::FromMarker(std::string_view question) {
    const auto at = question.find(DisplayMarker.view());
    // The result points into the argument, which must outlive it; a question without the marker
    // gives an empty view.
    return at == std::string_view::npos ? std::string_view() : question.substr(at);
}

}  // namespace korvimo::e2e
