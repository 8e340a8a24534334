/*
 * Sends through SendMessageTimeoutW and keeps an answer of zero, which is a value, apart from no
 * answer, which is nullopt.
 */
#include "SentMessage.h"

namespace korvimo::e2e {

std::optional<LRESULT> SentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Millis timeout) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, static_cast<UINT>(timeout.count()), &result))
        return std::nullopt;
    return static_cast<LRESULT>(result);
}

}  // namespace korvimo::e2e
