/*
 * Walks the top-level windows for a visible dialog that belongs to one process and one owner, and
 * polls that search until a dialog turns up or time runs out.
 */
#include "DialogFinder.h"

#include "DriverError.h"

namespace korvimo::e2e {

HWND DialogFinder::Find() const {
    HWND candidate = nullptr;
    // Passing the last candidate back resumes the search behind it.
    while ((candidate = FindWindowExW(nullptr, candidate, L"#32770", nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(candidate, &process);
        if (process == processId_ && GetWindow(candidate, GW_OWNER) == owner_ && IsWindowVisible(candidate))
            return candidate;
    }
    return nullptr;
}

HWND DialogFinder::WaitFor(Millis timeout) const {
    HWND dialog = nullptr;
    if (!WaitUntil([&] { return (dialog = Find()) != nullptr; }, timeout))
        throw DriverError("no dialog box owned by the main window opened");
    return dialog;
}

}  // namespace korvimo::e2e
