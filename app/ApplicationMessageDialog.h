#pragma once

#include "MessageDialog.h"

namespace korvimo {

// The trainer's message box: Application's, with OK and Cancel.
class ApplicationMessageDialog : public MessageDialog {
public:
    void Show(std::string_view text, std::string_view caption) override;
};

}  // namespace korvimo
