#include "TRichEdit.h"

#include <deque>
#include <string>

#include "ChildWindow.h"
#include "DisplayText.h"
#include "FontConversion.h"
#include "LoadedLibrary.h"
#include "TForm.h"
#include "TextPieces.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

// Clear of the timers the control may set for itself.
constexpr UINT_PTR HandOverTimer = 0x4B56;

// Clearing a text costs the square of its length in the control under Wine
// (8 s for 500000 characters); past this length a fresh control is quicker.
constexpr int LongestTextToClear = 32 * 1024;

// Adding after a paragraph lays that paragraph out again, at a cost that
// grows with the square of its length; past this length the addition waits
// for a timer tick of its own rather than lengthen the command's.
constexpr std::size_t LongestParagraphToFollowAtOnce = 1024;

// A multi-line rich edit control asks for every key, Tab included; Tab
// should move to the next control instead, as everywhere else on the form.
LRESULT LeaveTabToForm(LRESULT code, const MSG* key) {
    code &= ~static_cast<LRESULT>(DLGC_WANTTAB);
    if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB)
        code &= ~static_cast<LRESULT>(DLGC_WANTMESSAGE);
    return code;
}

void ApplyFont(HWND window, const TFont& font) {
    const CHARFORMAT2W format = ToCharFormat(font);
    SendMessageW(window, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    SendMessageW(window, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

}  // namespace

// The control, and the text still on its way into it. A long text goes in
// piece by piece, one piece per timer tick, so the window keeps answering;
// the pieces are copies, since the text they came from may be gone by then.
class TRichEdit::Impl {
public:
    Impl(TForm& parent, const ControlSpec& spec, const TFont& font)
        : library_(L"Msftedit.dll"), parent_(parent), spec_(spec), window_(CreateControl(font)) {}

    HWND Handle() const { return window_->Handle(); }

    std::unique_ptr<ChildWindow> CreateControl(const TFont& font);
    void Recreate(const TFont& font);
    // Puts the first waiting piece in and the view on the top of the text.
    void StartHandOver();
    void HandOverPiece();
    void InsertAtEnd(const std::wstring& text);

    // Declared first so that the control's window is gone before the DLL
    // that runs it is freed.
    LoadedLibrary library_;
    TForm& parent_;  // not owned
    ControlSpec spec_;
    std::unique_ptr<ChildWindow> window_;
    // Since the last Clear; an added empty line leaves no text to tell by.
    bool hasLines_ = false;
    // Characters in the control after its last paragraph break.
    std::size_t lastParagraph_ = 0;
    // Text added but not yet in the control, in the order it goes in.
    std::deque<std::wstring> pending_;
};

std::unique_ptr<ChildWindow> TRichEdit::Impl::CreateControl(const TFont& font) {
    auto control = std::make_unique<ChildWindow>(parent_, MSFTEDIT_CLASS,
                                                 WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                                                 WS_EX_CLIENTEDGE, spec_);
    HWND window = control->Handle();
    // Plain text keeps one format for everything, pasted text included. One
    // level of undo does for what the user types; more levels make adding
    // a long text dearer.
    SendMessageW(window, EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO | TM_MULTICODEPAGE, 0);
    SendMessageW(window, EM_EXLIMITTEXT, 0, 64 * 1024 * 1024);
    SendMessageW(window, EM_SETTARGETDEVICE, 0, 0);  // wrap at the control's width
    control->AdjustDialogCode = LeaveTabToForm;
    control->OnTimer = [this](UINT_PTR timerId) {
        if (timerId != HandOverTimer) return false;
        HandOverPiece();
        return true;
    };
    ApplyFont(window, font);
    return control;
}

void TRichEdit::Impl::Recreate(const TFont& font) {
    // The new control takes the old one's place in the tab order, its ID
    // and its font; the old one goes once the new one stands.
    const bool focused = GetFocus() == Handle();
    window_ = CreateControl(font);
    lastParagraph_ = 0;
    if (focused) SetFocus(Handle());
}

void TRichEdit::Impl::InsertAtEnd(const std::wstring& text) {
    HWND window = Handle();
    CHARRANGE end{-1, -1};
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    const std::size_t lastBreak = text.rfind(L'\r');
    lastParagraph_ = lastBreak == std::wstring::npos ? lastParagraph_ + text.size() : text.size() - lastBreak - 1;
}

void TRichEdit::Impl::StartHandOver() {
    HWND window = Handle();
    InsertAtEnd(pending_.front());
    pending_.pop_front();
    // Adding scrolled to the end; a question or answer is read from its top.
    CHARRANGE start{0, 0};
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
    if (!pending_.empty()) SetTimer(window, HandOverTimer, USER_TIMER_MINIMUM, nullptr);
}

void TRichEdit::Impl::HandOverPiece() {
    HWND window = Handle();
    if (pending_.empty()) {
        KillTimer(window, HandOverTimer);
        return;
    }
    // Adding moves the selection and the view to the end; the user may have
    // moved either meanwhile, so both are put back as they were.
    CHARRANGE selection{};
    POINT view{};
    SendMessageW(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(window, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&view));
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    InsertAtEnd(pending_.front());
    pending_.pop_front();
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(window, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&view));
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
    if (pending_.empty()) KillTimer(window, HandOverTimer);
}

TRichEdit::TRichEdit(TForm& parent, const ControlSpec& spec)
    : impl_(std::make_unique<Impl>(parent, spec, parent.Font())), font_(parent.Font()) {}

TRichEdit::~TRichEdit() = default;

void TRichEdit::Clear() {
    HWND window = impl_->Handle();
    impl_->pending_.clear();
    impl_->hasLines_ = false;
    impl_->lastParagraph_ = 0;
    if (!window) return;
    KillTimer(window, HandOverTimer);
    if (GetWindowTextLengthW(window) <= LongestTextToClear)
        SetWindowTextW(window, L"");
    else
        impl_->Recreate(font_);
}

void TRichEdit::Add(std::string_view line) {
    HWND window = impl_->Handle();
    if (!window) return;
    // The control breaks paragraphs with CR.
    std::wstring text = WideFromCp1251(PrepareForDisplay(line, '\r'));
    if (impl_->hasLines_ || GetWindowTextLengthW(window) > 0) text.insert(0, 1, L'\r');
    impl_->hasLines_ = true;

    // Text waiting for its turn goes in before this one. A timer rather than
    // a posted message brings the next piece: the window system delivers it
    // only once input and painting are done, so clicks get through. Clear
    // drops what is still waiting.
    auto& pending = impl_->pending_;
    const bool waits = !pending.empty() || impl_->lastParagraph_ > LongestParagraphToFollowAtOnce;
    for (auto& piece : SplitIntoPieces(text)) pending.push_back(std::move(piece));
    if (waits)
        SetTimer(window, HandOverTimer, USER_TIMER_MINIMUM, nullptr);
    else
        impl_->StartHandOver();
}

void TRichEdit::SetFont(const TFont& font) {
    font_ = font;
    HWND window = impl_->Handle();
    if (!window) return;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
    GETTEXTEX request{};
    request.cb = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    request.flags = GT_DEFAULT;  // paragraphs end in a CR, as added
    request.codepage = 1200;     // UTF-16
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(text.data()))));
    if (LayoutCost(text) <= PieceCost) {
        ApplyFont(window, font_);
        return;
    }
    // A new format for all of a long text lays all of it out again in one
    // go; a fresh control in the new font takes the text back in pieces,
    // ahead of what was still waiting, and shows it from its top.
    KillTimer(window, HandOverTimer);
    std::deque<std::wstring> waiting = std::move(impl_->pending_);
    auto& pending = impl_->pending_;
    pending.clear();
    for (auto& piece : SplitIntoPieces(text)) pending.push_back(std::move(piece));
    for (auto& piece : waiting) pending.push_back(std::move(piece));
    impl_->Recreate(font_);
    impl_->StartHandOver();
}

}  // namespace vcl
