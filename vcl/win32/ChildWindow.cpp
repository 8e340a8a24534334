#include "ChildWindow.h"

#include "Exception.h"
#include "FormImpl.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

// A window property rather than GWLP_USERDATA, which other windows of the
// thread may use for their own ends.
constexpr wchar_t OwnerProperty[] = L"vcl.ChildWindow";

}  // namespace

ChildWindow::ChildWindow(TForm& parent, const wchar_t* className, unsigned long style, unsigned long exStyle,
                         const ControlSpec& spec) {
    handle_ = CreateWindowExW(exStyle, className, WideFromCp1251(spec.caption).c_str(),
                              style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, spec.left, spec.top, spec.width,
                              spec.height, parent.Backend().Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                              GetModuleHandleW(nullptr), nullptr);
    if (!handle_) ThrowLastError(L"The control " + std::to_wstring(spec.id) + L" could not be created");
    SetPropW(handle_, OwnerProperty, this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(parent.Backend().FontHandle()), FALSE);
    parent.Backend().PlaceInTabOrder(handle_, spec.tabOrder);
}

ChildWindow::~ChildWindow() {
    if (HWND window = Handle()) {
        RemovePropW(window, OwnerProperty);
        DestroyWindow(window);
    }
}

WindowHandle ChildWindow::Handle() const {
    // The handle of a window that went with its form may name another window by now.
    return FromHandle(handle_) == this ? handle_ : nullptr;
}

ChildWindow* ChildWindow::FromHandle(WindowHandle window) {
    if (!window || !IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return static_cast<ChildWindow*>(GetPropW(window, OwnerProperty));
}

}  // namespace vcl
