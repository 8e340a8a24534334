#include "RemoteRichEdit.h"

#include <richedit.h>

#include "DriverError.h"
#include "RemoteMemory.h"
#include "SentMessage.h"
#include "Wait.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

LRESULT SendOrFail(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto result = SentMessage(window, message, wParam, lParam);
    if (!result)
        throw DriverError("the display did not answer message " + std::to_string(message) + " in " +
                          std::to_string(DefaultTimeout.count() / 1000) + " s: " + LastErrorText());
    return *result;
}

}  // namespace

std::wstring RemoteRichEdit::Text() const {
    const auto length = static_cast<size_t>(SendOrFail(edit_, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied =
        static_cast<size_t>(SendOrFail(edit_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return WithLfLineEnds(text);
}

int RemoteRichEdit::FirstVisibleLine() const {
    return static_cast<int>(SendOrFail(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
}

bool RemoteRichEdit::LastLineBelowView() const {
    const LRESULT lines = SendOrFail(edit_, EM_GETLINECOUNT, 0, 0);
    const LRESULT lastLine = SendOrFail(edit_, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
    // A rich edit takes the point's address in wParam, in its own memory.
    RemoteMemory point(process_, sizeof(POINTL));
    SendOrFail(edit_, EM_POSFROMCHAR, static_cast<WPARAM>(point.Address()), lastLine);
    POINTL at{};
    point.Read(&at, sizeof at);
    RECT view{};
    GetClientRect(edit_, &view);
    return at.y >= view.bottom;
}

RemoteRichEdit::Format RemoteRichEdit::AllTextFormat() const {
    // Only messages from WM_USER on take pointers into the program's memory
    // as they are. Wine carries EM_GETSEL's pointers across processes itself,
    // reading them in the driver's memory: a remote address given to it
    // worked only where the same address happened to be valid here too.
    RemoteMemory selection(process_, sizeof(CHARRANGE));
    SendOrFail(edit_, EM_EXGETSEL, 0, selection.Address());
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    RemoteMemory remote(process_, sizeof format);
    remote.Write(&format, sizeof format);
    SendOrFail(edit_, EM_SETSEL, 0, -1);
    SendOrFail(edit_, EM_GETCHARFORMAT, SCF_SELECTION, remote.Address());
    SendOrFail(edit_, EM_EXSETSEL, 0, selection.Address());
    remote.Read(&format, sizeof format);

    Format result;
    result.uniformColor = (format.dwMask & CFM_COLOR) != 0;
    // An automatic colour is the system's window text colour.
    result.color = (format.dwEffects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : format.crTextColor;
    if (format.dwMask & CFM_FACE) result.face = format.szFaceName;
    if (format.dwMask & CFM_SIZE) result.heightTwips = format.yHeight;
    if (format.dwMask & CFM_CHARSET) result.charset = format.bCharSet;
    return result;
}

}  // namespace korvimo::e2e
