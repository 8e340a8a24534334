/*
 * Checks the window's outer look and its keyboard use: the frame, the place and caption of each
 * control, the Tab order, and the keys that press a focused button. Positions and control names
 * are turned into strings before they are compared, so a failure reads in plain terms. Key presses
 * take effect with a delay, so those tests wait for the result before they check it.
 */
#include "FixedTexts.h"
#include "Scenarios.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

// Puts a rectangle into one string, such as "8,40 593x289", so that one comparison shows all four
// numbers when any is wrong.
std::string Describe(int left, int top, int width, int height) {
    return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" +
           std::to_string(height);
}

// An empty optional means that no known control has the focus.
std::string NameOf(std::optional<Control> control) { return control ? e2e::ControlName(*control) : "nothing"; }

TEST_P(Window, WindowHasItsCaptionAndAFixedSizeWithA609By396ClientArea) {
    const WindowFrame frame = Driver().Frame();
    EXPECT_EQ(frame.caption, Utf8(Cp1251(u8"Тренинг «Korvimo»")));
    // Only the size counts here; the zeros merely fill the position. The position on screen is
    // checked next.
    EXPECT_EQ(Describe(0, 0, frame.clientWidth, frame.clientHeight), "0,0 609x396");
    EXPECT_EQ(std::to_string(frame.left) + "," + std::to_string(frame.top), "274,256") << "position on screen";
    EXPECT_FALSE(frame.resizable) << "its size can be changed";
    EXPECT_FALSE(frame.maximiseBox) << "a maximise box";
    EXPECT_FALSE(frame.minimiseBox) << "a minimise box";
    EXPECT_TRUE(frame.closeBox) << "no close box";
    EXPECT_FALSE(frame.menu) << "the window has a menu";
}

TEST_P(Window, SevenControlsStandAtTheirPlacesWithTheirCaptions) {
    const struct {
        Control id;
        const char* kind;
        int left, top, width, height;
        const char8_t* caption;
    } layout[] = {
        {LoadButton, "button", 8, 8, 441, 25, u8"Загрузть текстовый файл с вопросами и ответами"},
        {PreviousButton, "button", 8, 336, 193, 25, u8"<- Предыдущий вопрос"},
        {NextButton, "button", 424, 336, 177, 25, u8"Следующий вопрос ->"},
        {AnswerButton, "button", 208, 336, 209, 25, u8"Показать ответ"},
        {RichEdit, "display", 8, 40, 593, 289, nullptr},
        {FontButton, "button", 464, 8, 137, 25, u8"Сменить шрифт"},
        {HtmlButton, "button", 8, 368, 193, 25, u8"Сформировать HTML"},
    };
    for (const auto& c : layout) {
        SCOPED_TRACE(e2e::ControlName(c.id));
        const ControlPlace place = Driver().Place(c.id);
        EXPECT_EQ(place.kind, c.kind);
        EXPECT_EQ(Describe(place.left, place.top, place.width, place.height),
                  Describe(c.left, c.top, c.width, c.height));
        EXPECT_TRUE(place.visible);
        EXPECT_TRUE(place.enabled);
        // The display has no caption to compare, so its row holds a null pointer. The others are
        // UTF-8 bytes, which may be read as plain char.
        if (c.caption) {
            EXPECT_EQ(place.caption, reinterpret_cast<const char*>(c.caption));
        }
    }
}

TEST_P(Window, TabAndShiftTabCycleThroughTheControlsInTabOrder) {
    // The rounds in TabRounds count from this button, and each press goes on from the one before.
    // That is why a wrong focus stops the test with ASSERT instead of failing at every later step.
    Driver().Focus(LoadButton);
    ASSERT_EQ(NameOf(Driver().Focused()), "Button1");
    for (const auto& round : TabRounds) {
        int press = 0;
        for (Control expected : round.focusAfterEachPress) {
            SCOPED_TRACE(std::string(round.shift ? "Shift+Tab" : "Tab") + " number " + std::to_string(++press));
            Driver().PressTab(round.shift);
            // Waits until the focus arrives or the time is up. The focus is then read again, so
            // that a failure names the control that has it.
            Driver().Eventually([&] { return Driver().Focused() == expected; }, Reacts);
            ASSERT_EQ(NameOf(Driver().Focused()), e2e::ControlName(expected));
        }
    }
    EXPECT_EQ(DisplayText().find('\t'), std::string::npos) << "Tab went into the display as text";
}

TEST_P(Window, SpaceAndEnterPressTheFocusedButton) {
    Load({FirstFile()});
    const auto questions = FirstFile().questions;
    // The rows build on each other and must keep their order: Space on Next leads from question 1
    // to 2, Enter shows answer 2, and the number pad's Enter on Previous returns to question 1.
    const struct {
        Key key;
        const char* keyName;
        Control button;
        std::string shows;
    } presses[] = {
        {Key::Space, "Space", NextButton, Shows({FromMarker(questions[1].question), AnswerHint})},
        {Key::Enter, "Enter", AnswerButton, Shows({questions[1].answer})},
        {Key::KeypadEnter, "Enter of the number pad", PreviousButton,
         Shows({FromMarker(questions[0].question), AnswerHint})},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(std::string(p.keyName) + " on " + e2e::ControlName(p.button));
        Driver().Focus(p.button);
        Driver().Press(p.key);
        Driver().Eventually([&] { return DisplayText() == p.shows; }, Reacts);
        EXPECT_EQ(DisplayText(), p.shows);
    }
}

}  // namespace
}  // namespace korvimo::window_tests
