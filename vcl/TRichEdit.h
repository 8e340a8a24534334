#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "ChildWindow.h"
#include "ControlSpec.h"
#include "LoadedLibrary.h"
#include "TFont.h"

namespace vcl {

class TForm;

// A multi-line text box the user may type into, wrapping at its width, with
// a vertical scroll bar. It shows all its text in one font and one colour.
// A long text is shown from its top at once and handed to the control in
// pieces while the window goes on answering.
class TRichEdit {
public:
    // Starts with the form's font.
    TRichEdit(TForm& parent, const ControlSpec& spec);

    void Clear();
    // Adds a Windows-1251 text as a new line at the end; LF breaks in it
    // start further lines.
    void Add(std::string_view line);

    const TFont& Font() const { return font_; }
    // Applies at once to all the text, and to what is added or typed later.
    void SetFont(const TFont& font);

private:
    friend struct RichEditProcedure;
    std::unique_ptr<ChildWindow> CreateControl();
    void Recreate();
    // Puts the first waiting piece in and the view on the top of the text.
    void StartHandOver();
    void HandOverPiece();
    void InsertAtEnd(WindowHandle window, const std::wstring& text);

    // Declared first so that the control's window is gone before the DLL
    // that runs it is freed.
    LoadedLibrary library_;
    TForm& parent_;
    ControlSpec spec_;
    TFont font_;
    std::unique_ptr<ChildWindow> window_;
    // Since the last Clear; an added empty line leaves no text to tell by.
    bool hasLines_ = false;
    // Characters in the control after its last paragraph break.
    std::size_t lastParagraph_ = 0;
    // Text added but not yet in the control, in the order it goes in.
    std::deque<std::wstring> pending_;
};

}  // namespace vcl
