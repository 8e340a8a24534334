#pragma once

#include <string_view>

namespace korvimo {

// A modal message box with OK and Cancel; which one closes it does not matter.
class MessageDialog {
public:
    virtual ~MessageDialog() = default;
    // Both texts are Windows-1251 bytes.
    virtual void Show(std::string_view text, std::string_view caption) = 0;
};

}  // namespace korvimo
