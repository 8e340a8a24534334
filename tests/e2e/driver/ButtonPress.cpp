#include "ButtonPress.h"

#include <atomic>
#include <thread>

namespace korvimo::e2e {

struct ButtonPress::State {
    std::atomic<bool> done{false};
};

ButtonPress::ButtonPress(HWND button) : state_(std::make_shared<State>()) {
    std::thread([button, state = state_] {
        SendMessageW(button, BM_CLICK, 0, 0);
        state->done = true;
    }).detach();
}

bool ButtonPress::Done() const { return state_->done; }

bool ButtonPress::WaitDone(Millis timeout) const {
    return WaitUntil([&] { return Done(); }, timeout);
}

}  // namespace korvimo::e2e
