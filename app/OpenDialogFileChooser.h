#pragma once

#include "FileChooser.h"
#include "TOpenDialog.h"

namespace korvimo {

// The trainer's file chooser on the form's open dialog, set up anew from each
// request.
class OpenDialogFileChooser : public FileChooser {
public:
    explicit OpenDialogFileChooser(vcl::TOpenDialog& dialog) : dialog_(dialog) {}

    std::optional<std::vector<std::filesystem::path>> Execute(const FileChooserRequest& request) override;

private:
    vcl::TOpenDialog& dialog_;  // the form's
};

}  // namespace korvimo
