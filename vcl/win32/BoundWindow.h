#pragma once

#include <string>

#include "Win32.h"

namespace vcl {

// A window and the object that owns it, bound the one way this layer binds
// windows, forms and controls alike: the window is subclassed with the
// object as its reference data. Lifetime: the object destroys its window;
// a window that goes first (its form took it along, or the user closed it)
// leaves the object with a null handle.
class BoundWindow {
public:
    BoundWindow(const BoundWindow&) = delete;
    BoundWindow& operator=(const BoundWindow&) = delete;

    // Null once the window is gone.
    HWND Handle() const { return handle_; }

    // The object behind a window of this thread, or null for any other window.
    static BoundWindow* FromHandle(HWND window);

protected:
    BoundWindow() = default;
    // Not virtual: nothing is deleted through this base.
    ~BoundWindow();

    // Binds a newly created window, or throws naming what could not be created.
    void Bind(HWND window, const std::wstring& what);

    // Each message of the window; nothing thrown gets past it into Windows.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // What the window would have done with the message without us.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR object);

    HWND handle_ = nullptr;
};

}  // namespace vcl
