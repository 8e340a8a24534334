#include "QuestionFileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "ByteFile.h"
#include "Cp1251Source.h"
#include "MemoryByteSource.h"
#include "TextModeCopy.h"

namespace korvimo {

namespace {

constexpr char LineFeed = '\n';
constexpr char CtrlZ = '\x1A';
constexpr std::size_t ReadBlockSize = 1 << 16;
constexpr std::uintmax_t MaxTextHint = std::uintmax_t{1} << 30;

}  // namespace

// Cuts text-mode bytes into chunks, a line up to and including its LF or
// MaxChunk bytes of a longer one, without walking every line: it looks only
// at the chunks that hold a marker and hands the sink everything between two
// of them in one piece. The text given starts at a chunk start.
class QuestionFileReader::ChunkScanner {
public:
    ChunkScanner(QuestionSink& sink, const char* text, std::size_t size) : sink_(sink), text_(text), size_(size) {}

    // Handles every complete chunk and returns where the unfinished last one
    // starts, size when there is none. At the end of the file the last chunk
    // is complete however it ends.
    std::size_t Scan(bool atEnd) {
        std::size_t pos = 0;  // a chunk start; everything before it is handed on
        std::size_t question = Find(QuestionMarker, 0);
        std::size_t answer = Find(AnswerMarker, 0);
        while (question < size_ || answer < size_) {
            const std::size_t start = ChunkStart(pos, std::min(question, answer));
            const std::size_t end = ChunkEnd(start);
            if (end > size_ && !atEnd) {
                Append(pos, start);
                return start;
            }
            const bool holdsQuestion = question < size_ && question + QuestionMarker.size <= end;
            const bool holdsAnswer = answer < size_ && answer + AnswerMarker.size <= end;
            const std::size_t stop = std::min(end, size_);
            if (holdsQuestion || holdsAnswer) {
                Append(pos, start);
                sawMarker_ = true;
                if (holdsQuestion) sink_.BeginQuestion();
                if (holdsAnswer) sink_.BeginAnswer();
                Append(start, stop);
            } else {
                // A marker cut by a chunk boundary counts for neither chunk.
                Append(pos, stop);
            }
            pos = stop;
            if (question < pos) question = Find(QuestionMarker, pos);
            if (answer < pos) answer = Find(AnswerMarker, pos);
        }
        const std::size_t last = atEnd ? size_ : ChunkStart(pos, size_);
        Append(pos, last);
        return last;
    }

    bool SawMarker() const { return sawMarker_; }

private:
    // Where the first whole occurrence at or after from begins; size_ if none.
    std::size_t Find(std::string_view marker, std::size_t from) const {
        // memchr finds the marker's rare first byte (a capital letter) fast.
        const char* p = text_ + from;
        const char* end = text_ + size_;
        while (end - p >= static_cast<std::ptrdiff_t>(marker.size())) {
            p = static_cast<const char*>(std::memchr(p, marker[0], end - p - marker.size() + 1));
            if (!p) break;
            if (std::memcmp(p + 1, marker.data() + 1, marker.size() - 1) == 0) return p - text_;
            ++p;
        }
        return size_;
    }

    // The start of the chunk that holds the byte at, from being a chunk start
    // at or before it. A line start is a chunk start; so is every MaxChunk-th
    // byte after it while the line goes on.
    std::size_t ChunkStart(std::size_t from, std::size_t at) const {
        const std::size_t lf = std::string_view(text_ + from, at - from).rfind(LineFeed);
        const std::size_t lineStart = lf == std::string_view::npos ? from : from + lf + 1;
        return lineStart + (at - lineStart) / MaxChunk * MaxChunk;
    }

    // Past the end of the text when the chunk is not yet complete there.
    std::size_t ChunkEnd(std::size_t start) const {
        const std::size_t limit = start + MaxChunk;
        const std::size_t searched = std::min(limit, size_) - start;
        const void* lf = std::memchr(text_ + start, LineFeed, searched);
        if (lf) return static_cast<const char*>(lf) - text_ + 1;
        return limit;
    }

    void Append(std::size_t from, std::size_t to) {
        if (from >= to) return;
        const std::string_view bytes(text_ + from, to - from);
        if (sink_.InQuestion())
            sink_.AppendQuestionLine(bytes);
        else
            sink_.AppendAnswerLine(bytes);
    }

    QuestionSink& sink_;
    const char* text_;
    std::size_t size_;
    bool sawMarker_ = false;
};

int LoadReport::FilesWithQuestions() const {
    return static_cast<int>(
        std::count_if(filesRead.begin(), filesRead.end(), [](const FileRead& file) { return file.questions > 0; }));
}

// One load into a fresh set, whichever way the files' bytes come.
class QuestionFileReader::Load {
public:
    Load(QuestionSet& set, std::size_t files) : set_(set) {
        set_.Clear();
        // Room for every file up front: no allocation between reading a
        // file and noting it.
        report_.filesRead.reserve(files);
    }

    // Nothing more of this load can be stored.
    bool Over() const { return report_.outOfMemory || set_.LimitReached(); }

    void NotOpened(const std::filesystem::path& path, int errorCode) {
        report_.filesNotOpened.push_back({.path = path, .errorCode = errorCode});
    }

    void Read(ByteSource& bytes) {
        const int before = set_.CurrentIndex();
        LoadReport::FileRead& file = report_.filesRead.emplace_back();
        try {
            Cp1251Source source(bytes);
            file.encoding = source.Encoding();
            ReadText(source, set_);
        } catch (const std::bad_alloc&) {
            // Every text the set holds is whole up to the append that
            // failed, so what was read so far is a load that can be used.
            report_.outOfMemory = true;
        }
        file.questions = set_.CurrentIndex() - before;
    }

    LoadReport Finish() {
        if (!report_.filesRead.empty()) set_.FinishLoad();
        return std::move(report_);
    }

private:
    QuestionSet& set_;
    LoadReport report_;
};

void QuestionFileReader::ReadText(Cp1251Source& source, QuestionSink& sink) {
    // Only a hint: once a whole block passes without a marker line, the
    // text it went to may well run on to the end.
    bool longTextExpected = false;

    sink.BeginFile();
    const auto block = std::make_unique_for_overwrite<char[]>(ReadBlockSize);
    // Room in front of each block's text for the unfinished chunk the last one ended with.
    const auto buffer = std::make_unique_for_overwrite<char[]>(MaxChunk + ReadBlockSize + TextModeCopySlack);
    std::size_t carried = 0;
    bool atEnd = false;
    // A read error ends the file as its end would; once the set is full
    // nothing more of this load is stored, so there is no point reading on.
    while (!atEnd && !sink.LimitReached()) {
        std::size_t got = source.Read(block.get(), ReadBlockSize);
        const char* ctrlZ = static_cast<const char*>(std::memchr(block.get(), CtrlZ, got));
        if (ctrlZ) got = ctrlZ - block.get();
        atEnd = got == 0 || ctrlZ;
        const std::size_t size = carried + TextModeCopy(block.get(), got, buffer.get() + carried);
        ChunkScanner scanner(sink, buffer.get(), size);
        const std::size_t unfinished = scanner.Scan(atEnd);
        carried = size - unfinished;
        std::memmove(buffer.get(), buffer.get() + unfinished, carried);

        if (scanner.SawMarker()) {
            longTextExpected = false;
        } else if (!longTextExpected && source.BytesLeft() > 0) {
            // It pays: a 64 MB answer reads at 0.44 ns a byte with it and 0.50
            // without (growth benchmark, 15-core EPYC), as the text is then
            // neither copied nor given fresh memory each time it doubles. The
            // unfinished chunk carried over is still to be stored too: a hint
            // short of it by a byte would make the text outgrow its room at
            // the very end and be copied into twice its size.
            const std::uintmax_t more = source.BytesLeft() + carried;
            sink.ExpectMoreText(static_cast<std::size_t>(std::min<std::uintmax_t>(more, MaxTextHint)));
            longTextExpected = true;
        }
    }
}

LoadReport QuestionFileReader::ReadFiles(const std::vector<std::filesystem::path>& paths, QuestionSet& set) {
    Load load(set, paths.size());
    for (const auto& path : paths) {
        if (load.Over()) break;
        ByteFile file;
        if (file.OpenForReading(path))
            load.Read(file);
        else
            load.NotOpened(path, file.ErrorCode());
    }
    return load.Finish();
}

LoadReport QuestionFileReader::ReadBytes(const std::vector<std::string_view>& files, QuestionSet& set) {
    Load load(set, files.size());
    for (const std::string_view bytes : files) {
        if (load.Over()) break;
        MemoryByteSource source(bytes);
        load.Read(source);
    }
    return load.Finish();
}

}  // namespace korvimo
