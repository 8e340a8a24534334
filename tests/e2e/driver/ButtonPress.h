#pragma once

#include <windows.h>

#include <memory>

#include "Wait.h"

namespace korvimo::e2e {

// Clicks a button (BM_CLICK) from a thread of its own, which ends when the
// click handler returns. A handler that opens a modal box returns only when
// the box closes; meanwhile the test goes on and deals with the box.
class ButtonPress {
public:
    explicit ButtonPress(HWND button);

    bool Done() const;
    bool WaitDone(Millis timeout = DefaultTimeout) const;

private:
    // A thread left hanging by a failed test ends with the program under test.
    std::shared_ptr<void> thread_;
};

}  // namespace korvimo::e2e
