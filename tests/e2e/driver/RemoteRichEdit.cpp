#include "RemoteRichEdit.h"

#include <richedit.h>

#include "DriverError.h"
#include "RemoteMemory.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

LRESULT SendOrFail(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &result))
        throw DriverError("the display did not answer message " + std::to_string(message) +
                          " (is korvimo.exe busy or hung?)");
    return static_cast<LRESULT>(result);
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

RemoteRichEdit::Format RemoteRichEdit::AllTextFormat() const {
    DWORD start = 0;
    DWORD end = 0;
    RemoteMemory selection(process_, 2 * sizeof(DWORD));
    SendOrFail(edit_, EM_GETSEL, static_cast<WPARAM>(selection.Address()),
               selection.Address() + static_cast<LPARAM>(sizeof(DWORD)));
    DWORD saved[2] = {};
    selection.Read(saved, sizeof saved);
    start = saved[0];
    end = saved[1];

    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    RemoteMemory remote(process_, sizeof format);
    remote.Write(&format, sizeof format);
    SendOrFail(edit_, EM_SETSEL, 0, -1);
    SendOrFail(edit_, EM_GETCHARFORMAT, SCF_SELECTION, remote.Address());
    SendOrFail(edit_, EM_SETSEL, start, static_cast<LPARAM>(end));
    remote.Read(&format, sizeof format);

    Format result;
    result.uniformColor = (format.dwMask & CFM_COLOR) != 0;
    // An automatic colour is the system's window text colour.
    result.color = (format.dwEffects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : format.crTextColor;
    if (format.dwMask & CFM_FACE) result.face = format.szFaceName;
    if (format.dwMask & CFM_SIZE) result.heightTwips = format.yHeight;
    return result;
}

}  // namespace korvimo::e2e
