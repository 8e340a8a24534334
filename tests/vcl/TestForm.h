#pragma once

#include "TForm.h"

namespace vcl::testing {

// The description of a small form for tests: fixed size, 300 x 200 client pixels.
inline TFormSpec TestFormSpec() {
    TFormSpec spec;
    spec.className = L"VclTestForm";
    spec.caption = "vcl test";
    spec.left = 10;
    spec.top = 10;
    spec.clientWidth = 300;
    spec.clientHeight = 200;
    spec.font = {
        .Name = L"MS Sans Serif", .Height = -13, .Style = fsBold, .Color = clWindowText, .Charset = RussianCharset};
    return spec;
}

}  // namespace vcl::testing
