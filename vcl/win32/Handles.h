#pragma once

// Window-system handles named without <windows.h>; the same types as there.
struct HWND__;
struct HFONT__;
struct HBRUSH__;
struct HINSTANCE__;
struct tagMSG;

namespace vcl {

using WindowHandle = HWND__*;

}  // namespace vcl
