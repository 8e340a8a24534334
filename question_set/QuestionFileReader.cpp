#include "QuestionFileReader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ByteFile.h"

namespace korvimo {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char CtrlZ = '\x1A';
constexpr std::size_t ReadBlockSize = 1 << 16;

bool Contains(std::string_view text, std::string_view marker) {
    // memchr finds the marker's rare first byte (a capital letter) fast.
    const char* p = text.data();
    const char* end = p + text.size();
    while (end - p >= static_cast<std::ptrdiff_t>(marker.size())) {
        p = static_cast<const char*>(std::memchr(p, marker[0], end - p - marker.size() + 1));
        if (!p) return false;
        if (std::memcmp(p + 1, marker.data() + 1, marker.size() - 1) == 0) return true;
        ++p;
    }
    return false;
}

// Drops every CR in place and returns the new length.
std::size_t DropCarriageReturns(char* data, std::size_t size) {
    char* cr = static_cast<char*>(std::memchr(data, CarriageReturn, size));
    if (!cr) return size;
    char* out = cr;
    const char* in = cr + 1;
    const char* end = data + size;
    while (in < end) {
        const char* next = static_cast<const char*>(std::memchr(in, CarriageReturn, end - in));
        const char* stop = next ? next : end;
        std::memmove(out, in, stop - in);
        out += stop - in;
        in = stop + 1;
    }
    return out - data;
}

}  // namespace

// Cuts a stream of text-mode bytes into chunks: a line up to and including
// its LF, or MaxChunk bytes of a longer line. A chunk that lies inside one
// block is handed on where it is; only one that spans two blocks is copied.
class QuestionFileReader::ChunkSplitter {
public:
    explicit ChunkSplitter(QuestionSet& set) : set_(set) { pending_.reserve(MaxChunk); }

    void Feed(const char* p, std::size_t n) {
        while (n > 0) {
            const std::size_t room = MaxChunk - pending_.size();
            const std::size_t take = std::min(n, room);
            const char* lf = static_cast<const char*>(std::memchr(p, LineFeed, take));
            const std::size_t length = lf ? static_cast<std::size_t>(lf - p) + 1 : take;
            if (lf || length == room) {
                Emit(std::string_view(p, length));
            } else {
                pending_.append(p, length);  // the line goes on in the next block
            }
            p += length;
            n -= length;
        }
    }

    void Finish() {
        if (!pending_.empty()) HandleChunk(pending_, set_);
        pending_.clear();
    }

private:
    void Emit(std::string_view tail) {
        if (pending_.empty()) {
            HandleChunk(tail, set_);
        } else {
            pending_.append(tail);
            HandleChunk(pending_, set_);
            pending_.clear();
        }
    }

    QuestionSet& set_;
    std::string pending_;
};

void QuestionFileReader::HandleChunk(std::string_view chunk, QuestionSet& set) {
    if (Contains(chunk, QuestionMarker)) {
        set.SetInQuestion(true);
        set.BeginQuestion();
    }
    if (Contains(chunk, AnswerMarker)) {
        set.SetInQuestion(false);
        set.BeginAnswer();
    }
    if (set.InQuestion())
        set.AppendQuestionLine(chunk);
    else
        set.AppendAnswerLine(chunk);
}

bool QuestionFileReader::ReadFile(const std::filesystem::path& path, QuestionSet& set) {
    ByteFile file;
    if (!file.OpenForReading(path)) return false;

    set.SetInQuestion(false);
    ChunkSplitter splitter(set);
    const auto block = std::make_unique<char[]>(ReadBlockSize);
    // A read error ends the file as its end would; once the set is full
    // nothing more of this load is stored, so there is no point reading on.
    while (!set.LimitReached()) {
        std::size_t got = file.Read(block.get(), ReadBlockSize);
        if (got == 0) break;
        const char* ctrlZ = static_cast<const char*>(std::memchr(block.get(), CtrlZ, got));
        if (ctrlZ) got = ctrlZ - block.get();
        splitter.Feed(block.get(), DropCarriageReturns(block.get(), got));
        if (ctrlZ) break;
    }
    splitter.Finish();
    return true;
}

LoadReport QuestionFileReader::ReadFiles(const std::vector<std::filesystem::path>& paths, QuestionSet& set) {
    LoadReport report;
    for (const auto& path : paths) {
        if (ReadFile(path, set))
            ++report.filesRead;
        else
            report.filesNotOpened.push_back(path);
    }
    if (report.filesRead > 0) set.FinishLoad();
    return report;
}

}  // namespace korvimo
