#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvimo {

// How the load command sets up the chooser before each use.
struct FileChooserRequest {
    bool allowMultiSelect = false;
    bool fileMustExist = false;
    // Pairs of description and pattern, separated by '|'.
    std::string filter;
    // 1-based, into the filter's pairs.
    int filterIndex = 1;
};

// Lets the user pick existing files.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen files in a fixed order, or nothing if the user cancelled.
    virtual std::optional<std::vector<std::filesystem::path>> Execute(const FileChooserRequest& request) = 0;
};

}  // namespace korvimo
