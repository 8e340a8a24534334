#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvimo::testing {

// The question file format read in the plainest way there is: the whole
// file in memory, its CRs and everything from Ctrl-Z on removed, then cut
// into chunks one by one. QuestionFileReader's fast path is held to it by
// the tests and by the fuzz targets. It keeps the slots it fills and where
// every chunk of the load's text went.
class ReferenceLoad {
public:
    struct Slot {
        std::string question;
        std::string answer;
    };

    // A run of the load's text that went to one text, or was discarded by a
    // later answer line of the same slot.
    struct Piece {
        std::string bytes;
        bool discarded = false;
    };

    ReferenceLoad();

    // One file's bytes as they lie on disk, read after the earlier ones.
    void ReadFile(std::string_view fileBytes);

    // Slots 0 to QuestionCount().
    const std::vector<Slot>& Slots() const { return slots_; }
    int QuestionCount() const { return static_cast<int>(slots_.size()) - 1; }
    bool LimitReached() const { return limitReached_; }
    // Every chunk taken in, in file order, up to the question line that
    // found the set full.
    const std::vector<Piece>& Pieces() const { return pieces_; }

    // What a text-mode read sees of a file: no CRs, nothing from Ctrl-Z on.
    static std::string TextModeBytes(std::string_view fileBytes);

private:
    void HandleChunk(std::string_view chunk);

    std::vector<Slot> slots_;
    std::vector<Piece> pieces_;
    // Pieces still in the current slot's answer, which a new answer line drops.
    std::vector<std::size_t> openAnswer_;
    bool inQuestion_ = false;
    bool limitReached_ = false;
};

}  // namespace korvimo::testing
