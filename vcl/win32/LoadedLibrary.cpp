#include "LoadedLibrary.h"

#include <string>

#include "Exception.h"
#include "Win32.h"

namespace vcl {

LoadedLibrary::LoadedLibrary(const wchar_t* name) : module_(LoadLibraryW(name)) {
    if (!module_) ThrowLastError(std::wstring(name) + L" could not be loaded");
}

LoadedLibrary::~LoadedLibrary() { FreeLibrary(module_); }

}  // namespace vcl
