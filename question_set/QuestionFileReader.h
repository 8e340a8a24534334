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
    int filesRead = 0;
    std::vector<std::filesystem::path> filesNotOpened;
};

// Reads a question file into a QuestionSet. The rules it implements:
// - text mode, as a Windows program reads a file, on every platform: every
//   CR byte is dropped and the first Ctrl-Z ends the file;
// - a line is cut into chunks of at most MaxChunk bytes, its LF included;
// - a chunk holding QuestionMarker begins a question, then one holding
//   AnswerMarker begins its answer (a chunk may do both), and every chunk
//   goes to the text on the side the set is on; a file opens on the answer
//   side of the current slot.
// The fast path reads 64 KB blocks, drops CRs while it copies them, and looks
// only at the chunks around markers. The same rules read the plain way, a
// chunk at a time, are tests/support/ReferenceLoad; the tests and the fuzz
// targets hold this reader to it.
class QuestionFileReader {
public:
    static constexpr std::size_t LineChunkSize = 4096;
    static constexpr std::size_t MaxChunk = LineChunkSize - 1;

    // False, with the set untouched, when the file cannot be opened.
    // Question numbers carry on from the set's CurrentIndex.
    static bool ReadFile(const std::filesystem::path& path, QuestionSet& set);

    // One load: reads the files in the given order into the set, which the
    // caller has emptied, and finishes the load if any file could be opened.
    static LoadReport ReadFiles(const std::vector<std::filesystem::path>& paths, QuestionSet& set);

private:
    class ChunkScanner;
};

}  // namespace korvimo
