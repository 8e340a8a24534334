#include "TOpenDialog.h"

#include <algorithm>

#include "ChosenFiles.h"
#include "Exception.h"
#include "FormImpl.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

namespace {

// Enough for a few thousand file names chosen at once.
constexpr std::size_t NameBufferSize = 1 << 20;

std::wstring SystemFilter(const std::string& filter) {
    std::wstring pairs = WideFromCp1251(filter);
    std::replace(pairs.begin(), pairs.end(), L'|', L'\0');
    pairs.append(2, L'\0');
    return pairs;
}

}  // namespace

bool TOpenDialog::Execute() {
    Files.clear();
    const std::wstring filter = SystemFilter(Filter);
    std::wstring buffer(NameBufferSize, L'\0');

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner_.Backend().Handle();
    request.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = static_cast<DWORD>(std::max(FilterIndex, 0));
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(buffer.size());
    request.Flags = OFN_EXPLORER | ((Options & ofAllowMultiSelect) ? OFN_ALLOWMULTISELECT : 0u) |
                    ((Options & ofFileMustExist) ? OFN_FILEMUSTEXIST : 0u);

    if (!GetOpenFileNameW(&request)) {
        const DWORD error = CommDlgExtendedError();
        if (error == 0) return false;
        throw Exception(L"The file chooser failed (error " + std::to_wstring(error) + L")");
    }
    FilterIndex = static_cast<int>(request.nFilterIndex);
    Files = ChosenFiles(buffer, request.nFileOffset);
    // The chooser moves the current directory only when the user browsed to
    // the folder, not when a full path was typed; make it the same for both.
    if (!Files.empty()) SetCurrentDirectoryW(Files.front().parent_path().c_str());
    return true;
}

}  // namespace vcl
