/*
 * Runs a modal font chooser that starts from Font and replaces it only on acceptance.
 */
#include "TFontDialog.h"

#include "FontChooser.h"
#include "FormImpl.h"

namespace vcl {

bool TFontDialog::Execute() {
    FontChooser chooser(Font, &owner_.Backend().Window());
    if (chooser.exec() != QDialog::Accepted) return false;
    Font = chooser.Chosen();
    return true;
}

}  // namespace vcl
