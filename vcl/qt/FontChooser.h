#pragma once

#include <QDialog>

#include "TFont.h"

class QComboBox;
class QFontDialog;

namespace vcl {

// Qt's font chooser, which has no colours, with the 16 basic colours that
// the Windows chooser offers beside it, in one dialog. Its parts carry
// object names ("font", "color", "buttons") for the tests.
class FontChooser : public QDialog {
public:
    FontChooser(const TFont& font, QWidget* parent);

    // The choice so far; the charset stays the one it opened with.
    TFont Chosen() const;

private:
    QFontDialog* fontDialog_;
    QComboBox* colors_;
    unsigned char charset_;
};

}  // namespace vcl
