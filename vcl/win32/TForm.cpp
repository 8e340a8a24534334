#include "TForm.h"

#include <algorithm>

#include "ChildWindow.h"
#include "Exception.h"
#include "FormImpl.h"
#include "TApplication.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

}  // namespace

// Where the window system enters a form; nothing thrown gets past it.
struct FormWindowProcedure {
    static LRESULT CALLBACK Enter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* form = static_cast<TForm::Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            form->handle_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        }
        auto* form = reinterpret_cast<TForm::Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!form) return DefWindowProcW(window, message, wParam, lParam);
        try {
            return form->HandleMessage(message, wParam, lParam);
        } catch (...) {
            Application.HandleException();
            return 0;
        }
    }
};

namespace {

void RegisterFormClass(const std::wstring& className) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, className.c_str(), &existing)) return;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormWindowProcedure::Enter;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExW(&windowClass)) ThrowLastError(L"The window class " + className + L" could not be registered");
}

}  // namespace

TForm::TForm(const TFormSpec& spec) : font_(spec.font), impl_(std::make_unique<Impl>(spec)) {}

TForm::~TForm() = default;

void TForm::Show() { impl_->Show(); }

TForm::Impl::Impl(const TFormSpec& spec) : fontHandle_(spec.font) {
    background_ = CreateSolidBrush(ColorToRGB(spec.color));
    if (!background_) ThrowLastError(L"The form's background brush could not be created");
    RegisterFormClass(spec.className);

    RECT outer{0, 0, spec.clientWidth, spec.clientHeight};
    AdjustWindowRectEx(&outer, DialogStyle, FALSE, DialogExStyle);
    CreateWindowExW(DialogExStyle, spec.className.c_str(), WideFromCp1251(spec.caption).c_str(), DialogStyle,
                    spec.left, spec.top, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!handle_) ThrowLastError(L"The window " + spec.className + L" could not be created");
    SetClientSize(spec.clientWidth, spec.clientHeight);
}

TForm::Impl::~Impl() {
    if (handle_) DestroyWindow(handle_);
    DeleteObject(background_);
}

void TForm::Impl::SetClientSize(int width, int height) {
    // The frame the system draws may differ from what AdjustWindowRectEx
    // foretold; what counts is the client area.
    RECT client{};
    RECT window{};
    GetClientRect(handle_, &client);
    GetWindowRect(handle_, &window);
    const int dx = width - (client.right - client.left);
    const int dy = height - (client.bottom - client.top);
    if (dx == 0 && dy == 0) return;
    SetWindowPos(handle_, nullptr, 0, 0, window.right - window.left + dx, window.bottom - window.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Impl::Show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
    FocusControl();
}

void TForm::Impl::PlaceInTabOrder(HWND control, int tabOrder) {
    // Tab follows the order of the form's children, first to last.
    auto after = std::find_if(tabOrder_.begin(), tabOrder_.end(), [&](const auto& entry) { return entry.first > tabOrder; });
    HWND insertAfter = after == tabOrder_.begin() ? HWND_TOP : std::prev(after)->second;
    SetWindowPos(control, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    tabOrder_.insert(after, {tabOrder, control});
}

void TForm::Impl::FocusControl() {
    HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(handle_, lastFocus_) ? lastFocus_
                                                                                    : GetNextDlgTabItem(handle_, nullptr, FALSE);
    if (target) SetFocus(target);
}

bool TForm::Impl::PreTranslateMessage(MSG& message) {
    if (!handle_ || (message.hwnd != handle_ && !IsChild(handle_, message.hwnd))) return false;
    // Without the dialog manager behind this window, Enter would go to an
    // IDOK nobody has; it presses the focused button instead.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        const LRESULT code = SendMessageW(message.hwnd, WM_GETDLGCODE, 0, 0);
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            SendMessageW(message.hwnd, BM_CLICK, 0, 0);
            return true;
        }
    }
    return IsDialogMessageW(handle_, &message) != FALSE;
}

LRESULT TForm::Impl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0) {
            ChildWindow* control = ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam));
            if (control && control->OnCommand) control->OnCommand(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(handle_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, background_);
        return 1;
    }
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(background_);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
        }
        break;
    case WM_SETFOCUS:
        FocusControl();
        return 0;
    case WM_DESTROY:
        if (Application.MainForm() && &Application.MainForm()->Backend() == this) PostQuitMessage(0);
        break;
    case WM_NCDESTROY: {
        HWND window = handle_;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        handle_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace vcl
