#include "ApplicationWindow.h"

#include <memory>

#include "Exception.h"
#include "FormImpl.h"
#include "TApplication.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

constexpr wchar_t ClassName[] = L"TApplication";

std::unique_ptr<ApplicationWindow> instance;

void RegisterApplicationClass() {
    HINSTANCE program = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(program, ClassName, &existing)) return;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = program;
    // The taskbar button's.
    windowClass.hIcon = LoadIconW(program, L"MAINICON");
    windowClass.lpszClassName = ClassName;
    if (!RegisterClassExW(&windowClass)) ThrowLastError(L"The application's window class could not be registered");
}

// The window to activate in the application's place: the main form, or the
// box it has open.
HWND ActivationTarget() {
    const TForm* form = Application.MainForm();
    HWND window = form ? form->Backend().Handle() : nullptr;
    return window && IsWindowVisible(window) ? GetLastActivePopup(window) : nullptr;
}

}  // namespace

ApplicationWindow& ApplicationWindow::Get() {
    if (!instance) instance.reset(new ApplicationWindow());
    return *instance;
}

void ApplicationWindow::Destroy() { instance.reset(); }

ApplicationWindow::ApplicationWindow() {
    RegisterApplicationClass();
    // A popup is not made larger than asked for, so it stays of no size. The
    // caption and system menu are the taskbar button's. It stands in the
    // middle of the screen, so that nothing takes it for a window off the
    // screen and leaves it out: older Wines did so with a window of no size
    // in the screen's top left corner.
    Bind(CreateWindowExW(WS_EX_APPWINDOW, ClassName, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                         GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr),
         L"The application's window");
}

void ApplicationWindow::SetTitle(std::string_view title) { SetWindowTextW(Handle(), WideFromCp1251(title).c_str()); }

void ApplicationWindow::Show() { ShowWindow(Handle(), SW_SHOWNA); }

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                if (HWND target = ActivationTarget()) {
                    SetActiveWindow(target);
                    return 0;
                }
            }
            break;
        case WM_CLOSE:
            // The taskbar button's Close closes the main form, and so the program,
            // as the form's close box does; not while the form has a box open.
            if (const TForm* form = Application.MainForm(); form && IsWindowEnabled(form->Backend().Handle()))
                PostMessageW(form->Backend().Handle(), WM_CLOSE, 0, 0);
            return 0;
        default: break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vcl
