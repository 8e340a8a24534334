#pragma once

#include "Handles.h"

namespace vcl {

// A system DLL, loaded from the system folder for as long as this object lives.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const wchar_t* name);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

private:
    HINSTANCE__* module_;
};

}  // namespace vcl
