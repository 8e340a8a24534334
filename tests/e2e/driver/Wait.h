#pragma once

#include <windows.h>

#include <chrono>

namespace korvimo::e2e {

using Millis = std::chrono::milliseconds;

// Generous, because Wine on a busy two-core machine may take seconds to open
// a dialog; a passing run never waits this long.
inline constexpr Millis DefaultTimeout{20000};

// Polls until the condition holds; false if it still does not at the timeout.
template <class Condition>
bool WaitUntil(Condition condition, Millis timeout = DefaultTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sleep(10);
    }
}

}  // namespace korvimo::e2e
