#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Handles.h"
#include "TColor.h"
#include "TFont.h"

namespace vcl {

class FontHandle;

struct TFormSpec {
    std::wstring className;  // the window class, registered on first use
    std::string caption;     // Windows-1251
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    TColor color = clBtnFace;
    TFont font;  // for every control that has no font of its own
};

// A top-level window holding controls, of fixed size, with a caption and a
// system menu but no minimise or maximise (the one border style we need). Each control passes the commands it
// sends back to its own handler; an exception from a handler is shown by
// Application and goes no further.
class TForm {
public:
    explicit TForm(const TFormSpec& spec);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void Show();
    // Null once the window is closed.
    WindowHandle Handle() const { return handle_; }
    const TFont& Font() const { return font_; }

    // For the message loop: Tab and Shift+Tab move between the controls,
    // Enter and Space press the focused button. True if the message was
    // handled so.
    bool PreTranslateMessage(tagMSG& message);

    // For the controls, as they are created.
    HFONT__* FontHandle() const;
    void PlaceInTabOrder(WindowHandle control, int tabOrder);

private:
    friend struct FormWindowProcedure;
    std::intptr_t HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    void SetClientSize(int width, int height);
    void FocusControl();

    WindowHandle handle_ = nullptr;
    TFont font_;
    std::unique_ptr<vcl::FontHandle> fontHandle_;
    HBRUSH__* background_ = nullptr;
    std::vector<std::pair<int, WindowHandle>> tabOrder_;
    // The control that had the focus when the form was last deactivated.
    WindowHandle lastFocus_ = nullptr;
};

}  // namespace vcl
