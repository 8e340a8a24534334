#include "ApplicationMessageDialog.h"

#include "TApplication.h"

namespace korvimo {

void ApplicationMessageDialog::Show(std::string_view text, std::string_view caption) {
    // Which button closes it makes no difference.
    vcl::Application.MessageBox(text, caption, vcl::mbOkCancel);
}

}  // namespace korvimo
