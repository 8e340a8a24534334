#pragma once

#include <string>

namespace vcl {

// Where a control sits on its form, in client pixels, and what it says.
struct ControlSpec {
    int id = 0;  // the control's ID within the form
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption{};  // Windows-1251
    int tabOrder = 0;       // Tab moves from lower to higher
};

}  // namespace vcl
