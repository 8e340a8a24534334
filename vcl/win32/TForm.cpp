/*
 * Creates a form's window, owned by the application's window, and answers its messages. The class
 * must be registered before the window is created, and the window bound before its client area can
 * be corrected. The message loop offers messages to PreTranslateMessage first, for keyboard
 * navigation; HandleMessage then passes control notifications to the ChildWindow they came from
 * and leaves what it does not answer to Default. lastFocus_ is saved when the window goes inactive
 * and used by FocusControl when focus comes back.
 */
#include "TForm.h"

#include <optional>

#include "ApplicationWindow.h"
#include "ChildWindow.h"
#include "Exception.h"
#include "FormImpl.h"
#include "TApplication.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// No WS_EX_APPWINDOW: the application's window carries the taskbar button.
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

}  // namespace

namespace {

void RegisterFormClass(const std::wstring& className) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // Forms may share a class name, and registering it a second time would fail.
    if (GetClassInfoExW(instance, className.c_str(), &existing)) return;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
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

TForm::Impl::Impl(const TFormSpec& spec) : fontHandle_(spec.font), background_(spec.color) {
    RegisterFormClass(spec.className);

    RECT outer{0, 0, spec.clientWidth, spec.clientHeight};
    // Left and top go negative by the size of the frame, so the outer width is right - left, not
    // right alone.
    AdjustWindowRectEx(&outer, DialogStyle, FALSE, DialogExStyle);
    // The window is bound once created; until then its class's DefWindowProcW
    // sees the few creation messages, none of which the form handles.
    Bind(CreateWindowExW(DialogExStyle, spec.className.c_str(), WideFromCp1251(spec.caption).c_str(), DialogStyle,
                         spec.left, spec.top, outer.right - outer.left, outer.bottom - outer.top,
                         ApplicationWindow::Get().Handle(), nullptr, GetModuleHandleW(nullptr), nullptr),
         L"The window " + spec.className);
    SetClientSize(spec.clientWidth, spec.clientHeight);
}

void TForm::Impl::SetClientSize(int width, int height) {
    // The frame the system draws may differ from what AdjustWindowRectEx
    // foretold; what counts is the client area.
    RECT client{};
    RECT window{};
    GetClientRect(Handle(), &client);
    GetWindowRect(Handle(), &window);
    // If 400 is wanted and the client area is 396 wide, dx is 4 and the outer width grows by 4.
    const int dx = width - (client.right - client.left);
    const int dy = height - (client.bottom - client.top);
    if (dx == 0 && dy == 0) return;
    SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left + dx, window.bottom - window.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Impl::Show() {
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
    FocusControl();
}

// IDs without a window are dropped first: for a predecessor that is gone GetDlgItem gives null,
// which SetWindowPos takes as HWND_TOP, putting the control first by mistake.
void TForm::Impl::PlaceInTabOrder(HWND control, int tabOrder) {
    // A control made anew in place of another has its ID and takes its place.
    for (const int id : tabOrder_.Ids())
        if (!GetDlgItem(Handle(), id)) tabOrder_.Remove(id);
    const std::optional<int> follows = tabOrder_.Place(GetDlgCtrlID(control), tabOrder);
    // Tab follows the order of the form's children, first to last.
    HWND insertAfter = follows ? GetDlgItem(Handle(), *follows) : HWND_TOP;
    SetWindowPos(control, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::Impl::FocusControl() {
    // The remembered control may have been destroyed since, as when a rich edit is recreated;
    // focus then goes to the first Tab stop.
    HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_)
                      ? lastFocus_
                      : GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (target) SetFocus(target);
}

bool TForm::Impl::PreTranslateMessage(MSG& message) {
    // Messages for other windows are left to the other forms or to normal dispatch.
    if (!Handle() || (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd))) return false;
    // Without the dialog manager behind this window, Enter would go to an
    // IDOK nobody has; it presses the focused button instead.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        const LRESULT code = SendMessageW(message.hwnd, WM_GETDLGCODE, 0, 0);
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            SendMessageW(message.hwnd, BM_CLICK, 0, 0);
            return true;
        }
    }
    // IsDialogMessageW dispatches what it takes, so after true the caller must not dispatch the
    // message again.
    return IsDialogMessageW(Handle(), &message) != FALSE;
}

LRESULT TForm::Impl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // For a control's notification lParam is its window and the high word of wParam the
            // code; menu commands carry zero here and go to Default.
            if (lParam != 0) {
                ChildWindow* control = ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam));
                if (control && control->OnCommand) control->OnCommand(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(Handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background_.Get());
            // Nonzero tells the system that the background is already painted.
            return 1;
        }
        // The system only borrows the brush; background_ keeps owning it.
        case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(background_.Get());
        case WM_ACTIVATE:
            // Focus is still on the control at this point, so this is the moment to note it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
            }
            break;
        case WM_SETFOCUS: FocusControl(); return 0;
        case WM_DESTROY:
            // Only the end of the main form stops the message loop; other forms may close while
            // the program runs on.
            if (Application.MainForm() && &Application.MainForm()->Backend() == this) PostQuitMessage(0);
            break;
        default: break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vcl
