#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "DialogWindow.h"

namespace korvimo::e2e {

// The common open-file chooser, filled in as a user types into it.
class FileChooserWindow : public DialogWindow {
public:
    using DialogWindow::DialogWindow;

    static bool Is(HWND dialog);

    // Goes to the folder, then opens the named files there: one name as it is,
    // several in the quoted form "a.txt" "b.txt".
    void Choose(const std::filesystem::path& folder, const std::vector<std::wstring>& names) const;
    // Opens one file by its full path typed into the name box, without
    // going to its folder first.
    void ChooseByPath(const std::filesystem::path& file) const;
    void Cancel() const { Close(IDCANCEL); }

private:
    HWND NameBox() const;
    void TypeName(const std::wstring& text) const;
};

}  // namespace korvimo::e2e
