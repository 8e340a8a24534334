#include "TRichEdit.h"

#include <algorithm>
#include <string>

#include "FontConversion.h"
#include "TApplication.h"
#include "TForm.h"
#include "TextPieces.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

constexpr wchar_t OriginalProcedureProperty[] = L"vcl.TRichEdit.original";
constexpr wchar_t OwnerProperty[] = L"vcl.TRichEdit";
// Clear of the timers the control may set for itself.
constexpr UINT_PTR HandOverTimer = 0x4B56;

// Clearing a text costs the square of its length in the control under Wine
// (8 s for 500000 characters); past this length a fresh control is quicker.
constexpr int LongestTextToClear = 32 * 1024;

// Adding after a paragraph lays that paragraph out again, at a cost that
// grows with the square of its length; past this length the addition waits
// for a timer tick of its own rather than lengthen the command's.
constexpr std::size_t LongestParagraphToFollowAtOnce = 1024;

}  // namespace

struct RichEditProcedure {
    static LRESULT CALLBACK Enter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto original = reinterpret_cast<WNDPROC>(GetPropW(window, OriginalProcedureProperty));
        switch (message) {
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
            RemovePropW(window, OriginalProcedureProperty);
            RemovePropW(window, OwnerProperty);
            return CallWindowProcW(original, window, message, wParam, lParam);
        case WM_TIMER:
            if (wParam != HandOverTimer) break;
            if (auto* owner = static_cast<TRichEdit*>(GetPropW(window, OwnerProperty))) {
                try {
                    owner->HandOverPiece();
                } catch (...) {
                    Application.HandleException();
                }
            }
            return 0;
        case WM_GETDLGCODE: {
            // A multi-line rich edit control asks for every key, Tab included;
            // Tab should move to the next control instead, as everywhere else
            // on the form.
            LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
            if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB)
                result &= ~static_cast<LRESULT>(DLGC_WANTMESSAGE);
            return result;
        }
        default:
            break;
        }
        return CallWindowProcW(original, window, message, wParam, lParam);
    }
};

namespace {

void ApplyFont(HWND window, const TFont& font) {
    const CHARFORMAT2W format = ToCharFormat(font);
    SendMessageW(window, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    SendMessageW(window, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

}  // namespace

void TRichEdit::InsertAtEnd(WindowHandle window, const std::wstring& text) {
    CHARRANGE end{-1, -1};
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    const std::size_t lastBreak = text.rfind(L'\r');
    lastParagraph_ = lastBreak == std::wstring::npos ? lastParagraph_ + text.size() : text.size() - lastBreak - 1;
}

TRichEdit::TRichEdit(TForm& parent, const ControlSpec& spec)
    : library_(L"Msftedit.dll"), parent_(parent), spec_(spec), font_(parent.Font()), window_(CreateControl()) {}

std::unique_ptr<ChildWindow> TRichEdit::CreateControl() {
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
    SetPropW(window, OwnerProperty, this);
    SetPropW(window, OriginalProcedureProperty,
             reinterpret_cast<HANDLE>(
                 SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RichEditProcedure::Enter))));
    ApplyFont(window, font_);
    return control;
}

void TRichEdit::Recreate() {
    // The new control takes the old one's place in the tab order, its ID
    // and its font; the old one goes once the new one stands.
    const bool focused = GetFocus() == window_->Handle();
    window_ = CreateControl();
    lastParagraph_ = 0;
    if (focused) SetFocus(window_->Handle());
}

void TRichEdit::Clear() {
    HWND window = window_->Handle();
    pending_.clear();
    hasLines_ = false;
    lastParagraph_ = 0;
    if (!window) return;
    KillTimer(window, HandOverTimer);
    if (GetWindowTextLengthW(window) <= LongestTextToClear)
        SetWindowTextW(window, L"");
    else
        Recreate();
}

void TRichEdit::Add(std::string_view line) {
    HWND window = window_->Handle();
    if (!window) return;
    std::wstring text = WideFromCp1251(line);
    // The control breaks paragraphs with CR, and its text ends at a NUL,
    // which a damaged file may hold: show that one as a blank instead.
    std::replace(text.begin(), text.end(), L'\n', L'\r');
    std::replace(text.begin(), text.end(), L'\0', L' ');
    if (hasLines_ || GetWindowTextLengthW(window) > 0) text.insert(0, 1, L'\r');
    hasLines_ = true;

    // Text waiting for its turn goes in before this one. A timer rather than
    // a posted message brings the next piece: the window system delivers it
    // only once input and painting are done, so clicks get through. Clear
    // drops what is still waiting.
    const bool waits = !pending_.empty() || lastParagraph_ > LongestParagraphToFollowAtOnce;
    for (auto& piece : SplitIntoPieces(text)) pending_.push_back(std::move(piece));
    if (waits)
        SetTimer(window, HandOverTimer, USER_TIMER_MINIMUM, nullptr);
    else
        StartHandOver();
}

void TRichEdit::StartHandOver() {
    HWND window = window_->Handle();
    InsertAtEnd(window, pending_.front());
    pending_.pop_front();
    // Adding scrolled to the end; a question or answer is read from its top.
    CHARRANGE start{0, 0};
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
    if (!pending_.empty()) SetTimer(window, HandOverTimer, USER_TIMER_MINIMUM, nullptr);
}

void TRichEdit::HandOverPiece() {
    HWND window = window_->Handle();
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
    InsertAtEnd(window, pending_.front());
    pending_.pop_front();
    SendMessageW(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(window, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&view));
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
    if (pending_.empty()) KillTimer(window, HandOverTimer);
}

void TRichEdit::SetFont(const TFont& font) {
    font_ = font;
    HWND window = window_->Handle();
    if (!window) return;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
    GETTEXTEX request{};
    request.cb = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    request.flags = GT_DEFAULT;  // paragraphs end in a CR, as added
    request.codepage = 1200;     // UTF-16
    text.resize(static_cast<std::size_t>(SendMessageW(window, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                                      reinterpret_cast<LPARAM>(text.data()))));
    if (LayoutCost(text) <= PieceCost) {
        ApplyFont(window, font_);
        return;
    }
    // A new format for all of a long text lays all of it out again in one
    // go; a fresh control in the new font takes the text back in pieces,
    // ahead of what was still waiting, and shows it from its top.
    KillTimer(window, HandOverTimer);
    std::deque<std::wstring> waiting = std::move(pending_);
    pending_.clear();
    for (auto& piece : SplitIntoPieces(text)) pending_.push_back(std::move(piece));
    for (auto& piece : waiting) pending_.push_back(std::move(piece));
    Recreate();
    StartHandOver();
}

}  // namespace vcl
