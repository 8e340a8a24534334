/*
 * Ties a window to its C++ object by subclassing, with the object's address as reference data.
 * Procedure answers the private query that FromHandle sends and passes other messages to the
 * virtual HandleMessage, which by default hands them to the window's former procedure. The handle
 * is set once Bind has succeeded and cleared at WM_NCDESTROY, so the destructor leaves a window
 * that is already gone alone.
 */
#include "BoundWindow.h"

#include <string>

#include "Exception.h"
#include "TApplication.h"

namespace vcl {

namespace {

constexpr UINT_PTR SubclassId = 1;

// Asks a window for the object bound to it; any other window answers 0.
UINT ObjectQuery() {
    static const UINT message = RegisterWindowMessageW(L"vcl.BoundWindow.Object");
    return message;
}

}  // namespace

BoundWindow::~BoundWindow() {
    if (!handle_) return;
    // Unbound first, so that no message reaches an object half gone.
    RemoveWindowSubclass(handle_, Procedure, SubclassId);
    DestroyWindow(handle_);
}

void BoundWindow::Bind(HWND window, const std::wstring& what) {
    if (!window) ThrowLastError(what + L" could not be created");
    if (!SetWindowSubclass(window, Procedure, SubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        DestroyWindow(window);
        throw Exception(what + L" could not be bound to its object");
    }
    handle_ = window;
}

BoundWindow* BoundWindow::FromHandle(HWND window) {
    // Another process's object address would mean nothing here, and a send to another thread could
    // block.
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return nullptr;
    return reinterpret_cast<BoundWindow*>(SendMessageW(window, ObjectQuery(), 0, 0));
}

LRESULT BoundWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT BoundWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(handle_, message, wParam, lParam);
}

LRESULT CALLBACK BoundWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR object) {
    auto* self = reinterpret_cast<BoundWindow*>(object);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, Procedure, SubclassId);
        self->handle_ = nullptr;
        // The handle is already null here, so Default, which uses it, would not do.
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // Registration gives 0 on failure, which is also WM_NULL; the second test keeps WM_NULL from
    // being answered with an address.
    if (message == ObjectQuery() && message != 0) return static_cast<LRESULT>(object);
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        Application.HandleException();
        return 0;
    }
}

}  // namespace vcl
