// load-files FILE...: loads the question files into a set, as the trainer's
// load command does, and nothing else, so that peak-memory can measure what
// a load alone holds. Exits 1 if memory ran out or no file could be read.
#include <filesystem>
#include <memory>
#include <vector>

#include "QuestionFileReader.h"

int main(int argc, char** argv) {
    const std::vector<std::filesystem::path> files(argv + 1, argv + argc);
    const auto set = std::make_unique<korvimo::QuestionSet>();
    set->Clear();
    const auto report = korvimo::QuestionFileReader::ReadFiles(files, *set);
    return !report.filesRead.empty() && !report.outOfMemory ? 0 : 1;
}
