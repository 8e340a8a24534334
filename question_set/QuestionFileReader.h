#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Cp1251.h"
#include "QuestionSet.h"

namespace korvimo {

inline constexpr auto QuestionMarker = Cp1251(u8"Вопрос ");
inline constexpr auto AnswerMarker = Cp1251(u8"Ответ:");

// What a load made of the files it was given.
struct LoadReport {
    struct FileNotOpened {
        std::filesystem::path path;
        int errorCode = 0;  // why, as ByteFile::ErrorCode gives it
    };

    int filesRead = 0;
    std::vector<FileNotOpened> filesNotOpened;
};

// Reads a question file into a QuestionSet. The file is read as text the way
// a Windows program reads it in text mode, on every platform: CR bytes are
// dropped and the first Ctrl-Z ends the file. Lines are handled in chunks of
// at most LineChunkSize - 1 bytes.
class QuestionFileReader {
public:
    static constexpr std::size_t LineChunkSize = 4096;
    static constexpr std::size_t MaxChunk = LineChunkSize - 1;

    // False, with the set untouched and the reason in openError if given,
    // when the file cannot be opened; only a regular file is read.
    // Question numbers carry on from the set's CurrentIndex.
    static bool ReadFile(const std::filesystem::path& path, QuestionSet& set, int* openError = nullptr);

    // One load: reads the files in the given order into the set, which the
    // caller has emptied, and finishes the load if any file could be opened.
    static LoadReport ReadFiles(const std::vector<std::filesystem::path>& paths, QuestionSet& set);

private:
    class ChunkScanner;
};

}  // namespace korvimo
