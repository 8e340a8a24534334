#include "FileChooserWindow.h"

#include "DriverError.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

// Control IDs of the chooser's template (dlgs.h): the name box of the
// Explorer style and of the old style, and the folder box.
constexpr int ExplorerNameBox = 0x47c;  // cmb13
constexpr int OldStyleNameBox = 0x480;  // edt1
constexpr int FolderBox = 0x471;        // cmb2

HWND EditInside(HWND control) {
    wchar_t className[64] = L"";
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    if (std::wstring_view(className) == L"Edit") return control;
    for (HWND child = GetWindow(control, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (HWND edit = EditInside(child)) return edit;
    return nullptr;
}

}  // namespace

bool FileChooserWindow::Is(HWND dialog) {
    return GetDlgItem(dialog, ExplorerNameBox) != nullptr || GetDlgItem(dialog, OldStyleNameBox) != nullptr;
}

HWND FileChooserWindow::NameBox() const {
    const int id = HasItem(ExplorerNameBox) ? ExplorerNameBox : OldStyleNameBox;
    HWND edit = EditInside(Item(id));
    if (!edit) throw DriverError("the file chooser's name box has no edit field");
    return edit;
}

void FileChooserWindow::TypeName(const std::wstring& text) const {
    Send(NameBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FileChooserWindow::Choose(const std::filesystem::path& folder, const std::vector<std::wstring>& names) const {
    if (names.empty()) throw DriverError("no file names to choose");
    // Open with a folder's path in the name box moves into that folder and
    // keeps the chooser open.
    TypeName(folder.wstring());
    Send(Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDOK)));
    const std::wstring folderName = folder.filename().wstring();
    if (!WaitUntil([&] { return ItemText(FolderBox) == folderName; }))
        throw DriverError("the file chooser did not move to the folder " + ToUtf8(folder.wstring()) + "; it shows \"" +
                          ToUtf8(ItemText(FolderBox)) + "\"");
    std::wstring typed;
    if (names.size() == 1) {
        typed = names.front();
    } else {
        for (const auto& name : names) typed += (typed.empty() ? L"\"" : L" \"") + name + L"\"";
    }
    TypeName(typed);
    Close(IDOK);
}

void FileChooserWindow::ChooseByPath(const std::filesystem::path& file) const {
    TypeName(file.wstring());
    Close(IDOK);
}

}  // namespace korvimo::e2e
