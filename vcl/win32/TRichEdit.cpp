#include "TRichEdit.h"

#include <algorithm>
#include <string>

#include "ChildWindow.h"
#include "FontConversion.h"
#include "LoadedLibrary.h"
#include "TForm.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

// A multi-line rich edit control asks for every key, Tab included; Tab
// should move to the next control instead, as everywhere else on the form.
LRESULT LeaveTabToForm(LRESULT code, const MSG* key) {
    code &= ~static_cast<LRESULT>(DLGC_WANTTAB);
    if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB)
        code &= ~static_cast<LRESULT>(DLGC_WANTMESSAGE);
    return code;
}

}  // namespace

class TRichEdit::Impl {
public:
    Impl(TForm& parent, const ControlSpec& spec)
        : library_(L"Msftedit.dll"),
          window_(parent, MSFTEDIT_CLASS, WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                  WS_EX_CLIENTEDGE, spec) {}

    // Declared first so that the control's window is gone before the DLL
    // that runs it is freed.
    LoadedLibrary library_;
    ChildWindow window_;
    // Since the last Clear; an added empty line leaves no text to tell by.
    bool hasLines_ = false;
};

TRichEdit::TRichEdit(TForm& parent, const ControlSpec& spec)
    : impl_(std::make_unique<Impl>(parent, spec)), font_(parent.Font()) {
    HWND window = impl_->window_.Handle();
    // Plain text keeps one format for everything, pasted text included.
    SendMessageW(window, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    SendMessageW(window, EM_EXLIMITTEXT, 0, 64 * 1024 * 1024);
    SendMessageW(window, EM_SETTARGETDEVICE, 0, 0);  // wrap at the control's width
    impl_->window_.AdjustDialogCode = LeaveTabToForm;
    SetFont(font_);
}

TRichEdit::~TRichEdit() = default;

void TRichEdit::Clear() {
    SetWindowTextW(impl_->window_.Handle(), L"");
    impl_->hasLines_ = false;
}

void TRichEdit::Add(std::string_view line) {
    HWND window = impl_->window_.Handle();
    std::wstring text = WideFromCp1251(line);
    // The control breaks paragraphs with CR, and its text ends at a NUL,
    // which a damaged file may hold: show that one as a blank instead.
    std::replace(text.begin(), text.end(), L'\n', L'\r');
    std::replace(text.begin(), text.end(), L'\0', L' ');
    if (impl_->hasLines_ || GetWindowTextLengthW(window) > 0) text.insert(0, 1, L'\r');
    CHARRANGE end{-1, -1};
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    impl_->hasLines_ = true;
    // Adding scrolled to the end; a question or answer is read from its top.
    CHARRANGE start{0, 0};
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
}

void TRichEdit::SetFont(const TFont& font) {
    font_ = font;
    CHARFORMAT2W format = ToCharFormat(font_);
    HWND window = impl_->window_.Handle();
    SendMessageW(window, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    SendMessageW(window, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

}  // namespace vcl
