#include "TRichEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp1251.h"
#include "FormImpl.h"
#include "TestForm.h"
#include "Win32.h"

namespace {

using korvimo::Cp1251;

class TRichEditTest : public ::testing::Test {
protected:
    HWND Control() const { return GetDlgItem(form_.Backend().Handle(), 110); }

    // Paragraphs separated by CR, however the control reports them.
    std::wstring Text() const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Control())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(Control(), text.data(), static_cast<int>(text.size()))));
        for (std::size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.erase(at + 1, 1);
        return text;
    }

    // The colour of all the text, or 0xFFFFFFFF if it is not one colour.
    COLORREF TextColour() const {
        SendMessageW(Control(), EM_SETSEL, 0, -1);
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        SendMessageW(Control(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return (format.dwMask & CFM_COLOR) ? format.crTextColor : 0xFFFFFFFF;
    }

    vcl::TForm form_{vcl::testing::TestFormSpec()};
    vcl::TRichEdit edit_{form_, {110, 0, 0, 300, 150, "", 0}};
};

TEST_F(TRichEditTest, EachAddedTextStartsANewLine) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::wstring text;
    };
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
    EXPECT_EQ(TextColour(), 0x0000FFu);

    // What the user types afterwards takes the same colour.
    SendMessageW(Control(), EM_SETSEL, -1, -1);
    SendMessageW(Control(), WM_CHAR, L'x', 0);
    EXPECT_EQ(Text(), L"before\rafterx");
    EXPECT_EQ(TextColour(), 0x0000FFu);

    edit_.Clear();
    font.Color = 0x008000;
    edit_.SetFont(font);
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
    const auto tabCode = SendMessageW(Control(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab));
    const auto enterCode = SendMessageW(Control(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    EXPECT_EQ(tabCode & (DLGC_WANTTAB | DLGC_WANTMESSAGE), 0);
    EXPECT_NE(enterCode & DLGC_WANTMESSAGE, 0);
}

}  // namespace
