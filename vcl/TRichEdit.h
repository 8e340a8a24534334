#pragma once

#include <memory>
#include <string_view>

#include "ControlSpec.h"
#include "TFont.h"

namespace vcl {

class TForm;

// A multi-line text box the user may type into, wrapping at its width, with
// a vertical scroll bar. It shows all its text in one font and one colour.
class TRichEdit {
public:
    // Starts with the form's font.
    TRichEdit(TForm& parent, const ControlSpec& spec);
    ~TRichEdit();
    TRichEdit(const TRichEdit&) = delete;
    TRichEdit& operator=(const TRichEdit&) = delete;

    void Clear();
    // Adds a Windows-1251 text as a new line at the end; LF breaks in it
    // start further lines.
    void Add(std::string_view line);

    const TFont& Font() const { return font_; }
    // Applies at once to all the text, and to what is added or typed later.
    void SetFont(const TFont& font);

    // The back end's control.
    class Impl;

private:
    std::unique_ptr<Impl> impl_;
    TFont font_;
};

}  // namespace vcl
