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

class Cp1251Source;

// What a load made of the files it was given.
struct LoadReport {
    struct FileRead {
        TextEncoding encoding = TextEncoding::Windows1251;
        int questions = 0;  // how many of the set's questions came from it
    };
    struct FileNotOpened {
        std::filesystem::path path;
        int errorCode = 0;  // why, as ByteFile::ErrorCode gives it
    };

    // The files read, in the order read.
    std::vector<FileRead> filesRead;
    std::vector<FileNotOpened> filesNotOpened;
    // Memory ran out: the load stopped there, and the set holds what was
    // read up to that point.
    bool outOfMemory = false;

    int FilesWithQuestions() const;
};

// Reads question files into a QuestionSet. The rules it implements:
// - text mode, as a Windows program reads a file, on every platform: every
//   CR byte is dropped and the first Ctrl-Z ends the file;
// - a line is cut into chunks of at most MaxChunk bytes, its LF included;
// - a chunk holding QuestionMarker begins a question, then one holding
//   AnswerMarker begins its answer (a chunk may do both), and every chunk
//   goes to the text on the side the set is on; a file opens on the answer
//   side of the current slot, so question numbers run on from file to file.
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

    // One load: empties the set, reads the files in the given order into it
    // and finishes the load if any file could be opened. Only regular files
    // are read; the others are reported with the reason. Once the set is
    // full or memory ran out, the files left are not opened. Running out of
    // memory is reported, not thrown.
    static LoadReport ReadFiles(const std::vector<std::filesystem::path>& paths, QuestionSet& set);

    // The same load of files whose bytes are already in memory.
    static LoadReport ReadBytes(const std::vector<std::string_view>& files, QuestionSet& set);

private:
    class ChunkScanner;
    class Load;

    // One file into the load under way. Throws std::bad_alloc when memory
    // runs out.
    static void ReadText(Cp1251Source& source, QuestionSink& sink);
};

}  // namespace korvimo
