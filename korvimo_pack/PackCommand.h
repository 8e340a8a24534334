#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace korvimo {

// korvimo-pack: loads question files as the trainer's load command does and
// writes the HTML question pack. The summary goes to out; warnings and
// errors, one line each, go to err.
class PackCommand {
public:
    static constexpr int Success = 0;
    static constexpr int Failure = 1;  // nothing readable, or the pack not written
    static constexpr int UsageError = 2;

    static int Run(const std::vector<std::filesystem::path>& args, std::ostream& out, std::ostream& err);
};

}  // namespace korvimo
