/*
 * Copies a request onto the form's dialog, runs it and returns its files, or nullopt when Execute
 * returns false.
 */
#include "OpenDialogFileChooser.h"

namespace korvimo {

std::optional<std::vector<std::filesystem::path>> OpenDialogFileChooser::Execute(const FileChooserRequest& request) {
    // Assigned whole, so no flag from an earlier request stays set.
    dialog_.Options =
        (request.allowMultiSelect ? vcl::ofAllowMultiSelect : 0u) | (request.fileMustExist ? vcl::ofFileMustExist : 0u);
    dialog_.Filter = request.filter;
    dialog_.FilterIndex = request.filterIndex;
    if (!dialog_.Execute()) return std::nullopt;
    return dialog_.Files;
}

}  // namespace korvimo
