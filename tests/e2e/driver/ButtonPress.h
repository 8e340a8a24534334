#pragma once

#include <windows.h>

#include <memory>

#include "Wait.h"

namespace korvimo::e2e {

// Clicks a button (BM_CLICK) from a thread of its own. A click handler that
// opens a modal box returns only when the box closes; meanwhile the test goes
// on and deals with the box.
class ButtonPress {
public:
    explicit ButtonPress(HWND button);

    bool Done() const;
    bool WaitDone(Millis timeout = DefaultTimeout) const;

private:
    struct State;
    // Shared with the sending thread, which may outlive this object when a
    // failed test leaves a handler hanging; ending the program releases it.
    std::shared_ptr<State> state_;
};

}  // namespace korvimo::e2e
