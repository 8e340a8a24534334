#include "ButtonPress.h"

#include "DriverError.h"

namespace korvimo::e2e {
namespace {

DWORD WINAPI SendClick(void* button) {
    SendMessageW(static_cast<HWND>(button), BM_CLICK, 0, 0);
    return 0;
}

}  // namespace

// A plain Win32 thread, waited for through its handle: under Wine on a busy
// machine, clicks sent from detached std::threads now and then never finished.
ButtonPress::ButtonPress(HWND button) : thread_(CreateThread(nullptr, 0, SendClick, button, 0, nullptr), CloseHandle) {
    if (!thread_.get()) throw DriverError("cannot start a thread to click with: " + LastErrorText());
}

bool ButtonPress::Done() const { return WaitForSingleObject(thread_.get(), 0) == WAIT_OBJECT_0; }

bool ButtonPress::WaitDone(Millis timeout) const {
    return WaitForSingleObject(thread_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

}  // namespace korvimo::e2e
