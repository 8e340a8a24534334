#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vcl {

class TForm;

enum TOpenOption : unsigned {
    ofAllowMultiSelect = 1u << 0,
    ofFileMustExist = 1u << 1,
};
// A combination of TOpenOption bits.
using TOpenOptions = unsigned;

// The system's file chooser for opening files, owned by a form. Afterwards
// the current directory is the folder of the chosen files.
class TOpenDialog {
public:
    explicit TOpenDialog(TForm& owner) : owner_(owner) {}

    TOpenOptions Options = 0;
    // Windows-1251 pairs of description and pattern, all separated by '|':
    // "Text files (*.txt)|*.txt|All files (*.*)|*.*".
    std::string Filter;
    // 1-based, into Filter's pairs; afterwards the one the user left chosen.
    int FilterIndex = 1;

    // False if the user cancelled. Throws if the chooser itself failed.
    bool Execute();

    // The chosen files after Execute, in the order the chooser gave them.
    std::vector<std::filesystem::path> Files;

private:
    TForm& owner_;  // not owned
};

}  // namespace vcl
