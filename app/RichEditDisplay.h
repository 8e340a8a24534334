#pragma once

#include "Display.h"
#include "TRichEdit.h"

namespace korvimo {

// The trainer's display on the form's rich edit box.
class RichEditDisplay : public Display {
public:
    explicit RichEditDisplay(vcl::TRichEdit& richEdit) : richEdit_(richEdit) {}

    void Clear() override;
    void SetColor(Color color) override;
    void AppendLine(std::string_view cp1251Text) override;

private:
    vcl::TRichEdit& richEdit_;  // the form's
};

}  // namespace korvimo
