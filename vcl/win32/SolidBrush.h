#pragma once

#include "TColor.h"
#include "Win32.h"

namespace vcl {

// A brush of one colour, deleted with this object.
class SolidBrush {
public:
    explicit SolidBrush(TColor color);
    ~SolidBrush();
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;

    HBRUSH Get() const { return brush_; }

private:
    HBRUSH brush_;
};

}  // namespace vcl
