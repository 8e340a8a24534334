#pragma once

#include "TFont.h"

namespace vcl {

class TForm;

// The system's font chooser, with colours and no limits on the size, owned
// by a form. It opens on Font and, when confirmed, leaves the choice there.
class TFontDialog {
public:
    explicit TFontDialog(TForm& owner) : owner_(owner) {}

    TFont Font;

    // False if the user cancelled. Throws if the chooser itself failed.
    bool Execute();

private:
    TForm& owner_;  // not owned
};

}  // namespace vcl
