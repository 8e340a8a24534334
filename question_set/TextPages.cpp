#include "TextPages.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace korvimo {

namespace {

// About as much as the reader hands on at once.
constexpr std::size_t PageSize = std::size_t{1} << 16;

}  // namespace

TextPages::PageBytes TextPages::NewPageBytes(std::size_t size) {
    return PageBytes(static_cast<char*>(::operator new(size)));
}

void TextPages::Clear() {
    pages_.clear();
    pages_.shrink_to_fit();
}

std::string_view TextPages::View(const Text& text) const {
    if (text.size == 0) return {};
    return {pages_[text.page].bytes.get() + text.at, text.size};
}

void TextPages::Append(Text& text, std::string_view bytes) {
    if (bytes.empty()) return;
    if (text.size == 0 && !pages_.empty()) text = {.page = pages_.size() - 1, .at = pages_.back().used};
    if (pages_.empty() || RoomSize(text) < bytes.size()) {
        const std::size_t needed = text.size + bytes.size();
        // A text that outgrows its room takes twice what it needs, so that a
        // long one is copied only as often as it doubles.
        MoveToNewPage(text, std::max(PageSize, text.size == 0 ? needed : 2 * needed));
    }
    Page& page = pages_[text.page];
    std::memcpy(page.bytes.get() + page.used, bytes.data(), bytes.size());
    page.used += bytes.size();
    text.size += bytes.size();
}

void TextPages::Drop(Text& text) {
    if (text.size == 0) return;
    Page& page = pages_[text.page];
    page.used = text.at;
    // A long text's page of its own goes with it.
    if (page.used == 0 && page.capacity > PageSize) Shrink(page);
    text = {};
}

void TextPages::Reserve(Text& text, std::size_t more) {
    if (!pages_.empty() && RoomSize(text) >= more) return;
    MoveToNewPage(text, text.size + more);
}

const char* TextPages::Room(const Text& text) const {
    if (pages_.empty()) return nullptr;
    const Page& page = pages_[text.size == 0 ? pages_.size() - 1 : text.page];
    return page.bytes.get() + page.used;
}

std::size_t TextPages::RoomSize(const Text& text) const {
    if (pages_.empty()) return 0;
    const Page& page = pages_[text.size == 0 ? pages_.size() - 1 : text.page];
    return page.capacity - page.used;
}

void TextPages::GiveBackUnusedRoom() {
    if (!pages_.empty()) Shrink(pages_.back());
}

// The text, empty or the one written last, goes first to a page of the given
// capacity: the page it was in, when it held that text alone, is replaced;
// otherwise a new page follows, and the one left behind is given back the
// room it will not use.
void TextPages::MoveToNewPage(Text& text, std::size_t capacity) {
    Page fresh{.bytes = NewPageBytes(capacity), .capacity = capacity};
    if (text.size > 0) std::memcpy(fresh.bytes.get(), View(text).data(), text.size);
    fresh.used = text.size;
    if (text.size > 0 && text.at == 0) {
        pages_[text.page] = std::move(fresh);
        return;
    }
    pages_.reserve(pages_.size() + 1);  // may throw: nothing has changed yet
    if (text.size > 0) pages_.back().used -= text.size;
    pages_.push_back(std::move(fresh));
    if (pages_.size() > 1) Shrink(pages_[pages_.size() - 2]);
    text = {.page = pages_.size() - 1, .at = 0, .size = text.size};
}

// Giving the room back copies what the page holds; a little room left over
// costs less than holding it twice while it is copied.
void TextPages::Shrink(Page& page) {
    if (page.used == 0) {
        page = {};
        return;
    }
    if (page.capacity - page.used <= page.used / 4) return;
    try {
        PageBytes bytes = NewPageBytes(page.used);
        std::memcpy(bytes.get(), page.bytes.get(), page.used);
        page.bytes = std::move(bytes);
        page.capacity = page.used;
    } catch (const std::bad_alloc&) {
        // The room stays in use; nothing read is lost.
    }
}

}  // namespace korvimo
