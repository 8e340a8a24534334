/*
 * Checks the main window as a user meets it: its frame and size, the place and caption of each
 * control, and keyboard use. The layout tests read window properties through Win32 calls and
 * compare them with fixed values. The keyboard tests set the focus first, send keys, and then wait
 * for the effect, because keys are handled some time after they are sent.
 */
#include "FixedTexts.h"
#include "Keyboard.h"
#include "KorvimoTest.h"
#include "Scenarios.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

struct ControlLayout {
    Control id;
    const wchar_t* windowClass;
    // Right and bottom are exclusive, as usual for a RECT: {8, 8, 449, 33} is 441 wide and 25
    // high.
    RECT rect;  // client coordinates of the main window
    // Null skips the caption check, as for the display, whose text changes.
    const char8_t* caption;
};

constexpr ControlLayout Layout[] = {
    {LoadButton, L"Button", {8, 8, 449, 33}, u8"Загрузть текстовый файл с вопросами и ответами"},
    {PreviousButton, L"Button", {8, 336, 201, 361}, u8"<- Предыдущий вопрос"},
    {NextButton, L"Button", {424, 336, 601, 361}, u8"Следующий вопрос ->"},
    {AnswerButton, L"Button", {208, 336, 417, 361}, u8"Показать ответ"},
    {RichEdit, L"RICHEDIT50W", {8, 40, 601, 329}, nullptr},
    {FontButton, L"Button", {464, 8, 601, 33}, u8"Сменить шрифт"},
    {HtmlButton, L"Button", {8, 368, 201, 393}, u8"Сформировать HTML"},
};

// Rectangles are compared as text such as "8,8 441x25", so a failure shows position and size
// directly.
std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// A null handle becomes "nothing", so a missing focus fails as a readable name mismatch.
const char* NameOf(HWND control) { return control ? ControlName(GetDlgCtrlID(control)) : "nothing"; }

TEST_F(KorvimoTest, WindowHasAFixedSizeWithA609By396ClientArea) {
    HWND window = Program().Window();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_FALSE(style & WS_THICKFRAME) << "a sizing border";
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "a maximise box";
    EXPECT_FALSE(style & WS_MINIMIZEBOX) << "a minimise box";
    EXPECT_TRUE(style & WS_CAPTION) << "no title bar";
    EXPECT_TRUE(style & WS_SYSMENU) << "no close box";
    EXPECT_EQ(GetMenu(window), nullptr) << "the window has a menu";

    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(Describe(client), "0,0 609x396");
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(std::to_string(frame.left) + "," + std::to_string(frame.top), "274,256") << "position on screen";

    // Where a sizing border would be, the frame offers none.
    for (const POINT corner : {POINT{frame.right - 1, frame.bottom - 1}, POINT{frame.left, frame.top + 40}}) {
        // The frame's right and bottom lie just outside the window, so the first point steps back
        // by 1 to hit its last pixel. The second is on the left edge, 40 pixels down and so clear
        // of the top corner.
        DWORD_PTR hit = 0;
        SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y), SMTO_ABORTIFHUNG, 10000, &hit);
        // The hit codes for sizing edges and corners form one continuous range, so a single range
        // test covers them all.
        EXPECT_TRUE(hit < HTSIZEFIRST || hit > HTSIZELAST) << "the frame can be dragged to resize: hit " << hit;
    }
}

TEST_F(KorvimoTest, SevenControlsStandAtTheirPlacesWithTheirCaptions) {
    for (const auto& c : Layout) {
        SCOPED_TRACE(ControlName(c.id));
        HWND control = Program().Control(c.id);
        wchar_t className[64] = L"";
        GetClassNameW(control, className, static_cast<int>(std::size(className)));
        // Window class names are case-insensitive, hence the TRUE for ignoring case; -1 means the
        // strings end at their null.
        EXPECT_EQ(CompareStringOrdinal(className, -1, c.windowClass, -1, TRUE), CSTR_EQUAL)
            << "window class " << ToUtf8(className) << ", not " << ToUtf8(c.windowClass);
        RECT rect{};
        GetWindowRect(control, &rect);
        // GetWindowRect gives screen coordinates and the table holds client ones. The RECT is
        // converted as two points, its top left and bottom right corners.
        MapWindowPoints(nullptr, Program().Window(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(Describe(rect), Describe(c.rect));
        EXPECT_TRUE(IsWindowVisible(control));
        EXPECT_TRUE(IsWindowEnabled(control));
        if (c.caption) {
            wchar_t caption[256] = L"";
            GetWindowTextW(control, caption, static_cast<int>(std::size(caption)));
            EXPECT_EQ(ToUtf8(caption), reinterpret_cast<const char*>(c.caption));
        }
    }
}

TEST_F(KorvimoTest, TabAndShiftTabCycleThroughTheControlsInTabOrder) {
    const DWORD thread = Program().GuiThreadId();
    // The rounds count from the load button, so the focus has to be there before the first Tab.
    Keyboard::Focus(thread, Program().Window(), Program().Control(LoadButton));
    ASSERT_EQ(NameOf(Keyboard::FocusOf(thread)), std::string("Button1"));

    // The focus is not reset between rounds: each goes on from the control where the one before it
    // ended.
    for (const auto& round : TabRounds) {
        int press = 0;
        for (Control expected : round.focusAfterEachPress) {
            SCOPED_TRACE(std::string(round.shift ? "Shift+Tab" : "Tab") + " number " + std::to_string(++press));
            Keyboard::Press(VK_TAB, round.shift);
            HWND want = Program().Control(expected);
            WaitUntil([&] { return Keyboard::FocusOf(thread) == want; }, Millis(5000));
            // The wait's result is ignored because this comparison names both controls on failure.
            // It is fatal since each later press starts from this focus.
            ASSERT_EQ(NameOf(Keyboard::FocusOf(thread)), std::string(NameOf(want)));
        }
    }
    EXPECT_EQ(DisplayText().find('\t'), std::string::npos) << "Tab went into the display as text";
}

TEST_F(KorvimoTest, SpaceAndEnterPressTheFocusedButton) {
    Load({FirstFile()});
    const auto questions = FirstFile().questions;
    // The rows depend on their order: Space on Next goes from question 1 to 2, Enter then shows
    // answer 2, and Enter on Previous returns to question 1.
    const struct {
        WORD key;
        const char* keyName;
        Control button;
        std::string shows;
    } presses[] = {
        {VK_SPACE, "Space", NextButton, Shows({FromMarker(questions[1].question), AnswerHint})},
        {VK_RETURN, "Enter", AnswerButton, Shows({questions[1].answer})},
        {VK_RETURN, "Enter", PreviousButton, Shows({FromMarker(questions[0].question), AnswerHint})},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(std::string(p.keyName) + " on " + ControlName(p.button));
        // Focus is set directly, so this test does not depend on the tab order.
        Keyboard::Focus(Program().GuiThreadId(), Program().Window(), Program().Control(p.button));
        Keyboard::Press(p.key);
        WaitUntil([&] { return DisplayText() == p.shows; }, Millis(5000));
        EXPECT_EQ(DisplayText(), p.shows);
    }
}

}  // namespace
}  // namespace korvimo::e2e
