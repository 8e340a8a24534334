#pragma once

// The Win32 API for the layer's own sources. Its public headers never include
// this, so the program's code never sees Win32.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

// windows.h turns this name into MessageBoxW, which would rename
// TApplication::MessageBox in this layer's sources only.
#undef MessageBox
