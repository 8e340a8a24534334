/*
 * Reads and sets the font chooser's combo boxes by message. Faces, sizes and scripts are looked up
 * by their text, colours by the value stored with each list entry. Either way the index found ends
 * in Select, which changes the selection and notifies the chooser. A choice the list does not hold
 * throws and leaves the selection as it was.
 */
#include "FontChooserWindow.h"

#include <sstream>

#include "DriverError.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

// Control IDs of the chooser's template (dlgs.h).
constexpr int FaceBox = 0x470;    // cmb1
constexpr int SizeBox = 0x472;    // cmb3
constexpr int ColorBox = 0x473;   // cmb4
constexpr int ScriptBox = 0x474;  // cmb5

}  // namespace

bool FontChooserWindow::Is(HWND dialog) {
    return GetDlgItem(dialog, FaceBox) != nullptr && GetDlgItem(dialog, ColorBox) != nullptr;
}

std::vector<std::wstring> FontChooserWindow::Faces() const {
    HWND box = Item(FaceBox);
    std::vector<std::wstring> faces;
    const LRESULT count = Send(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Holds 32 characters and the terminator. Longer entries are skipped by the length check,
        // as CB_GETLBTEXT takes no buffer size.
        wchar_t face[LF_FACESIZE + 1] = L"";
        if (Send(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) <= LF_FACESIZE) {
            // The system carries this message's text across processes, so a local buffer will do.
            Send(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(face));
            faces.emplace_back(face);
        }
    }
    return faces;
}

std::wstring FontChooserWindow::ChosenFace() const { return ItemText(FaceBox); }

void FontChooserWindow::ChooseFace(const std::wstring& face) const { SelectText(FaceBox, face, "the face"); }

std::wstring FontChooserWindow::ChosenSize() const { return ItemText(SizeBox); }

void FontChooserWindow::ChooseSize(const std::wstring& points) const { SelectText(SizeBox, points, "the size"); }

std::wstring FontChooserWindow::ChosenScript() const { return ItemText(ScriptBox); }

void FontChooserWindow::ChooseScript(const std::wstring& script) const { SelectText(ScriptBox, script, "the script"); }

COLORREF FontChooserWindow::ChosenColor() const {
    HWND box = Item(ColorBox);
    const LRESULT index = Send(box, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) throw DriverError("the font chooser has no colour selected");
    // The list entry's item data is the COLORREF itself, so the colour's displayed name plays no
    // part.
    return static_cast<COLORREF>(Send(box, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void FontChooserWindow::ChooseColor(COLORREF color) const {
    HWND box = Item(ColorBox);
    const LRESULT count = Send(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (static_cast<COLORREF>(Send(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == color) {
            Select(ColorBox, i);
            return;
        }
    }
    std::ostringstream message;
    // COLORREF keeps red in the lowest byte, so pure red prints as 0xff and pure blue as 0xff0000.
    message << "the font chooser's colour box has no colour 0x" << std::hex << color;
    throw DriverError(message.str());
}

void FontChooserWindow::SelectText(int comboId, const std::wstring& text, const char* what) const {
    // Starting at -1 searches the list from its top. The whole entry must match, apart from case,
    // so "1" does not pick "10".
    const LRESULT index =
        Send(Item(comboId), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (index == CB_ERR) throw DriverError(std::string("the font chooser does not offer ") + what + " " + ToUtf8(text));
    Select(comboId, index);
}

void FontChooserWindow::Select(int comboId, LRESULT index) const {
    HWND box = Item(comboId);
    // The selection has to be in place before the notification, because the chooser reads it while
    // handling that.
    Send(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Choosing from the list tells the chooser; setting the selection alone does not.
    Send(Handle(), WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

}  // namespace korvimo::e2e
