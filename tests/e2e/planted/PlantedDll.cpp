// A DLL that stands in for one a stranger placed beside the program under
// a system DLL's name. It does nothing but say that it was loaded: a file
// beside itself, named PlantedDllMarker.
#include <windows.h>

#include <string>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    std::wstring path(MAX_PATH, L'\0');
    const DWORD size = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()));
    path.resize(size);
    path.resize(path.find_last_of(L"\\/") + 1);
    path += L"" PLANTED_DLL_MARKER;
    HANDLE marker = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
    return TRUE;
}
