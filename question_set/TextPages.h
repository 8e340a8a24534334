#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace korvimo {

// The texts of one load, written one after another into shared pages, so
// that a pack of a thousand short texts takes a few dozen allocations rather
// than one or more for each. Only the text written last grows or is
// dropped; the others stay as they are. A text longer than a page lives in
// a page of its own. A page keeps at most a quarter of what it holds as
// room it does not use once it is no longer written to, and so does the last
// one after GiveBackUnusedRoom, so the pages hold about their texts.
class TextPages {
public:
    // Where a text lives: a page and a place in it. An empty text is nowhere.
    struct Text {
        std::size_t page = 0;
        std::size_t at = 0;
        std::size_t size = 0;
    };

    // Frees every page; every text must be emptied with it.
    void Clear();

    std::string_view View(const Text& text) const;

    // Text must be empty or the one written last. Throws std::bad_alloc and
    // leaves the text as it was when memory runs out.
    void Append(Text& text, std::string_view bytes);

    // Empties the text, which must be empty or the one written last, and
    // frees a page that held it alone.
    void Drop(Text& text);

    // Room for more bytes after the text written last, so that it is not
    // copied as it grows; throws std::bad_alloc when that is too much.
    void Reserve(Text& text, std::size_t more);

    // The room left after the text written last, where its next bytes go.
    const char* Room(const Text& text) const;
    std::size_t RoomSize(const Text& text) const;

    // The last page gives back the room it did not use, unless that is at
    // most a quarter of what it holds.
    void GiveBackUnusedRoom();

private:
    // Through operator new itself, as a string's buffer is, so that a test
    // that replaces it sees every page.
    struct FreePage {
        void operator()(char* bytes) const { ::operator delete(bytes); }
    };
    using PageBytes = std::unique_ptr<char[], FreePage>;
    static PageBytes NewPageBytes(std::size_t size);

    struct Page {
        PageBytes bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    void MoveToNewPage(Text& text, std::size_t capacity);
    static void Shrink(Page& page);

    std::vector<Page> pages_;
};

}  // namespace korvimo
