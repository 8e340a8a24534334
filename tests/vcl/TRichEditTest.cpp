/*
 * A rich edit control on a real form is filled through Add, SetFont and Clear, and then read back
 * with window messages. Short texts are there at once, but a long one goes in piece by piece on
 * timer ticks, so those tests must deliver messages before they see all of it. The helpers turn
 * the control's text and colour into values that compare easily. The control's window can change
 * during a test, which is why it is looked up by ID.
 */
#include "TRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "FormImpl.h"
#include "TButton.h"
#include "TForm.h"
#include "TestForm.h"
#include "Win32.h"

namespace {

using korvimo::Cp1251;

class TRichEditTest : public ::testing::Test {
protected:
    // Do not keep this handle across a Clear: after a long text the control is replaced by a new
    // one with the same ID.
    HWND Control() const { return GetDlgItem(form_.Backend().Handle(), 110); }

    // Paragraphs separated by CR, however the control reports them.
    std::wstring Text() const {
        // One more than the length, for the NUL that GetWindowTextW writes; the string is then cut
        // to the number of characters copied.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Control())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(Control(), text.data(), static_cast<int>(text.size()))));
        // Only the LF of each pair goes, so "a\r\nb" becomes "a\rb".
        for (std::size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.erase(at + 1, 1);
        return text;
    }

    // The colour of all the text, or 0xFFFFFFFF if it is not one colour.
    COLORREF TextColour() const {
        // This selects the whole text and leaves it selected, so a test that checks the selection
        // must not call it before.
        SendMessageW(Control(), EM_SETSEL, 0, -1);
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        SendMessageW(Control(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        // The control clears CFM_COLOR in the mask when the selection has more than one colour.
        return (format.dwMask & CFM_COLOR) ? format.crTextColor : 0xFFFFFFFF;
    }

    // Delivers the thread's messages, timer ticks included, until the
    // condition holds; false if it still does not after a generous while.
    template <class Condition>
    static bool DeliverMessagesUntil(Condition condition, DWORD milliseconds = 20000) {
        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps round to
        // 0 during the wait.
        const DWORD start = GetTickCount();
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            // The condition is checked after the queue has been emptied and before the time, so it
            // gets at least one chance.
            if (condition()) return true;
            if (GetTickCount() - start > milliseconds) return false;
            Sleep(20);
        }
    }

    // Lines of 70 letters, as many as make up the given number of characters.
    static std::string Lines(std::size_t size) {
        std::string text;
        while (text.size() < size) text += std::string(70, 'a') + '\n';
        // The last LF would add an empty paragraph at the end. The size must be above 0, or there
        // is no character to remove. For 200 * 1024 the result is 2885 lines, 204834 characters.
        text.pop_back();
        return text;
    }

    // An ASCII text as the control holds it.
    static std::wstring AsParagraphs(const std::string& text) {
        // Each byte becomes one wide character, which is right for ASCII only.
        std::wstring paragraphs(text.begin(), text.end());
        std::replace(paragraphs.begin(), paragraphs.end(), L'\n', L'\r');
        return paragraphs;
    }

    // The form is declared before the edit control, so it exists first and is destroyed last.
    vcl::TForm form_{vcl::testing::TestFormSpec()};
    vcl::TRichEdit edit_{form_, {.id = 110, .width = 300, .height = 150}};
};

TEST_F(TRichEditTest, EachAddedTextStartsANewLine) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::wstring text;
    };
    // An empty text counts as a line too: after "" comes "\rb", so the control being empty does
    // not mean that nothing was added. A closing LF opens a paragraph of its own, and the next
    // text starts after it, hence "a\r\rb".
    const Case cases[] = {
        {"one line", {"a"}, L"a"},
        {"an empty line first", {"", "b"}, L"\rb"},
        {"empty lines only", {"", "", ""}, L"\r\r"},
        {"LF inside a text", {"a\nb", "c"}, L"a\rb\rc"},
        {"a text ending in LF", {"a\n", "b"}, L"a\r\rb"},
        {"Windows-1251", {Cp1251(u8"Вопрос «1»").str()}, L"\u0412\u043e\u043f\u0440\u043e\u0441 \u00ab1\u00bb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit_.Clear();
        for (const auto& line : c.lines) edit_.Add(line);
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(TRichEditTest, AddAfterTypedTextStartsANewLine) {
    // The text is set behind the wrapper's back, so Add has to notice text that it did not put
    // there itself.
    SetWindowTextW(Control(), L"typed");
    edit_.Add("added");
    EXPECT_EQ(Text(), L"typed\radded");
}

TEST_F(TRichEditTest, OneColourForAllTextWhateverCameBefore) {
    edit_.Add("before");
    vcl::TFont font = edit_.Font();
    font.Color = 0x0000FF;
    edit_.SetFont(font);
    edit_.Add("after");
    // SetFont recolours what is already there as well as what is added later.
    EXPECT_EQ(TextColour(), 0x0000FFu);

    // What the user types afterwards takes the same colour.
    SendMessageW(Control(), EM_SETSEL, -1, -1);
    SendMessageW(Control(), WM_CHAR, L'x', 0);
    EXPECT_EQ(Text(), L"before\rafterx");
    EXPECT_EQ(TextColour(), 0x0000FFu);

    edit_.Clear();
    font.Color = 0x008000;
    edit_.SetFont(font);
    // The LF makes two paragraphs, and both must take the new colour after the Clear.
    edit_.Add("a\nb");
    EXPECT_EQ(TextColour(), 0x008000u);
}

TEST_F(TRichEditTest, TabLeavesTheControlAndEnterStaysInIt) {
    MSG tab{};
    tab.hwnd = Control();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    MSG enter = tab;
    enter.wParam = VK_RETURN;
    // The key message goes along as the last parameter, so the control can answer differently for
    // each key.
    const auto tabCode = SendMessageW(Control(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab));
    const auto enterCode = SendMessageW(Control(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    // Either flag would keep Tab in the control, and the keyboard user could not leave it.
    EXPECT_EQ(tabCode & (DLGC_WANTTAB | DLGC_WANTMESSAGE), 0);
    // Here the flag is wanted: without it the form would treat Enter as a dialog key.
    EXPECT_NE(enterCode & DLGC_WANTMESSAGE, 0);
}

TEST_F(TRichEditTest, ALongTextShowsItsTopAtOnceAndTheRestFollowsInOrder) {
    const std::string text = Lines(200 * 1024);
    edit_.Add(text);
    edit_.Add("after");
    // No messages have been delivered yet, so this counts only what Add put in directly.
    const int atOnce = GetWindowTextLengthW(Control());
    EXPECT_GT(atOnce, 0);
    EXPECT_LT(atOnce, static_cast<int>(text.size())) << "the rest waits for timer ticks";
    EXPECT_EQ(SendMessageW(Control(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    // The user's selection and view stay where they are while the rest goes in.
    CHARRANGE chosen{3, 5};
    SendMessageW(Control(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&chosen));
    const std::wstring whole = AsParagraphs(text) + L"\rafter";
    // Both texts must arrive complete and in order: "after" was added while the first was still
    // waiting, and must not overtake it.
    EXPECT_TRUE(DeliverMessagesUntil([&] { return Text() == whole; }));
    CHARRANGE selection{};
    SendMessageW(Control(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    EXPECT_EQ(selection.cpMin, 3);
    EXPECT_EQ(selection.cpMax, 5);
    EXPECT_EQ(SendMessageW(Control(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(TRichEditTest, AFontChangeOnALongTextKeepsItAndWhatIsStillToCome) {
    const std::string text = Lines(200 * 1024);
    edit_.Add(text);
    vcl::TFont font = edit_.Font();
    font.Name = L"Tahoma";
    font.Color = 0x0000FF;
    // At this point part of the text is in the control and part is waiting, and the new font has
    // to reach both.
    edit_.SetFont(font);
    edit_.Add("after");
    const std::wstring whole = AsParagraphs(text) + L"\rafter";
    EXPECT_TRUE(DeliverMessagesUntil([&] { return Text() == whole; }));
    EXPECT_EQ(TextColour(), 0x0000FFu);
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    // TextColour has left everything selected, so this asks about the whole text.
    SendMessageW(Control(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, L"Tahoma");
}

TEST_F(TRichEditTest, ClearDropsWhatIsStillToComeAndALongTextGoesWithTheControl) {
    // The two buttons have tab orders on either side of the edit control's, so its neighbours show
    // whether a new control takes the old place.
    vcl::TButton before(form_, {.id = 120, .top = 160, .width = 80, .height = 25, .caption = "before", .tabOrder = -1});
    vcl::TButton after(
        form_, {.id = 121, .left = 100, .top = 160, .width = 80, .height = 25, .caption = "after", .tabOrder = 9});
    vcl::TFont font = edit_.Font();
    font.Name = L"Tahoma";
    font.Color = 0x008000;
    edit_.SetFont(font);
    const std::string lines = Lines(200 * 1024);
    edit_.Add(lines);
    // The first long text is let in completely, so that the Clear below meets both a full control
    // and, from the second Add, text still waiting.
    ASSERT_TRUE(DeliverMessagesUntil([&] { return Text() == AsParagraphs(lines); }));
    edit_.Add(lines);
    // The old handle is kept to check later that this window is gone; the focus is set to see it
    // handed on.
    HWND old = Control();
    SetFocus(old);

    edit_.Clear();
    edit_.Add("x");
    // The wait is for something that must not happen, so the full 500 ms pass when all is well.
    EXPECT_FALSE(DeliverMessagesUntil([&] { return Text() != L"x"; }, 500))
        << "nothing of the long text came after the Clear";
    EXPECT_FALSE(IsWindow(old)) << "a long text is not cleared but goes with its control";
    ASSERT_NE(Control(), nullptr) << "the new control has the old one's ID";
    EXPECT_EQ(GetFocus(), Control()) << "and its focus";
    EXPECT_EQ(GetNextDlgTabItem(form_.Backend().Handle(), GetDlgItem(form_.Backend().Handle(), 120), FALSE), Control())
        << "its place in the tab order";
    // The check runs in both directions: the edit control follows 120, and 121 follows the edit
    // control.
    EXPECT_EQ(GetNextDlgTabItem(form_.Backend().Handle(), Control(), FALSE), GetDlgItem(form_.Backend().Handle(), 121));
    EXPECT_EQ(TextColour(), 0x008000u) << "its font";
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(Control(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, L"Tahoma");
    MSG tab{};
    tab.hwnd = Control();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    // The answer for Tab belongs to the window, so a newly made control has to be set up for it
    // again.
    EXPECT_EQ(SendMessageW(Control(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTTAB, 0)
        << "and it leaves Tab to the form";
}

}  // namespace
