#pragma once

#include <string>
#include <vector>

#include "DialogWindow.h"

namespace korvimo::e2e {

// The common font chooser with its colour box, worked as a user picks from
// its lists.
class FontChooserWindow : public DialogWindow {
public:
    using DialogWindow::DialogWindow;

    static bool Is(HWND dialog);

    std::vector<std::wstring> Faces() const;
    std::wstring ChosenFace() const;
    void ChooseFace(const std::wstring& face) const;
    // The size box's text, in points: "13".
    std::wstring ChosenSize() const;
    void ChooseSize(const std::wstring& points) const;
    // The script box's text: "Cyrillic".
    std::wstring ChosenScript() const;
    void ChooseScript(const std::wstring& script) const;
    COLORREF ChosenColor() const;
    void ChooseColor(COLORREF color) const;
    void Confirm() const { Close(IDOK); }
    void Cancel() const { Close(IDCANCEL); }

private:
    void Select(int comboId, LRESULT index) const;
    void SelectText(int comboId, const std::wstring& text, const char* what) const;
};

}  // namespace korvimo::e2e
