#include "LoadedLibrary.h"

#include <string>

#include "Exception.h"
#include "Win32.h"

namespace vcl {

// From the system folder only: a DLL of the same name beside the program or
// in the current folder, which anyone could have put there, is never loaded.
LoadedLibrary::LoadedLibrary(const wchar_t* name)
    : module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    if (!module_) ThrowLastError(std::wstring(name) + L" could not be loaded");
}

LoadedLibrary::~LoadedLibrary() { FreeLibrary(module_); }

}  // namespace vcl
