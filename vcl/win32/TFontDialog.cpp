/*
 * Runs the system's font chooser, starting from Font, and stores the choice there once the user
 * confirms.
 */
#include "TFontDialog.h"

#include <string>

#include "Exception.h"
#include "FontConversion.h"
#include "FormImpl.h"
#include "Win32.h"

namespace vcl {

bool TFontDialog::Execute() {
    LOGFONTW logFont = ToLogFont(Font);
    CHOOSEFONTW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner_.Backend().Handle();
    request.lpLogFont = &logFont;
    // A LOGFONT has no color, so it travels separately, there and back.
    request.rgbColors = ColorToRGB(Font.Color);
    request.Flags = CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;

    if (!ChooseFontW(&request)) {
        // Zero means the user cancelled, which leaves Font as it was.
        const DWORD error = CommDlgExtendedError();
        if (error == 0) return false;
        throw Exception(L"The font chooser failed (error " + std::to_wstring(error) + L")");
    }
    Font = FromLogFont(logFont, request.rgbColors);
    return true;
}

}  // namespace vcl
