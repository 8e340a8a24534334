#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "QuestionMarkers.h"
#include "QuestionSet.h"
#include "TextEncoding.h"

namespace korvimo {

class ByteSource;

// What a load made of the files it was given.
struct LoadReport {
    struct FileNotOpened {
        std::filesystem::path path;
        int errorCode = 0;  // why, as ByteFile::ErrorCode gives it
    };

    int filesRead = 0;
    std::vector<FileNotOpened> filesNotOpened;
    // The encoding each file was read in, in the order read.
    std::vector<TextEncoding> encodings;
    // Memory ran out: the load stopped there, and the set holds what was
    // read up to that point.
    bool outOfMemory = false;
};

// Reads a question file into a QuestionSet. The rules it implements:
// - text mode, as a Windows program reads a file, on every platform: every
//   CR byte is dropped and the first Ctrl-Z ends the file;
// - a line is cut into chunks of at most MaxChunk bytes, its LF included;
// - a chunk holding QuestionMarker begins a question, then one holding
//   AnswerMarker begins its answer (a chunk may do both), and every chunk
//   goes to the text on the side the set is on; a file opens on the answer
//   side of the current slot.
// A file in another encoding than Windows-1251 is converted first and read as
// its Windows-1251 form would be (see Cp1251Source).
// The fast path reads 64 KB blocks, drops CRs while it copies them, and looks
// only at the chunks around markers. The same rules read the plain way, a
// chunk at a time, are tests/support/ReferenceLoad; the tests and the fuzz
// targets hold this reader to it.
class QuestionFileReader {
public:
    static constexpr std::size_t LineChunkSize = 4096;
    static constexpr std::size_t MaxChunk = LineChunkSize - 1;

    // False, with the set untouched and the reason in openError if given,
    // when the file cannot be opened; only a regular file is read.
    // Question numbers carry on from the set's CurrentIndex.
    // Throws std::bad_alloc when memory runs out.
    static bool ReadFile(const std::filesystem::path& path, QuestionSet& set, int* openError = nullptr);

    // One load: reads the files in the given order into the set, which the
    // caller has emptied, and finishes the load if any file could be opened.
    // Running out of memory stops the load and is reported, not thrown.
    static LoadReport ReadFiles(const std::vector<std::filesystem::path>& paths, QuestionSet& set);

private:
    class ChunkScanner;

    static TextEncoding ReadSource(ByteSource& bytes, QuestionSet& set);
};

}  // namespace korvimo
