#include "QuestionSet.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace korvimo {

void QuestionSet::Clear() {
    pages_.Clear();
    slots_.fill(Slot{});
    reservedText_ = nullptr;
    currentIndex_ = 0;
    questionCount_ = 0;
    inQuestion_ = false;
    limitReached_ = false;
}

void QuestionSet::BeginFile() { inQuestion_ = false; }

void QuestionSet::BeginQuestion() {
    inQuestion_ = true;
    reservedText_ = nullptr;
    if (limitReached_) return;
    if (currentIndex_ >= MaxQuestions) {
        limitReached_ = true;
        return;
    }
    // A load starts from an empty set, so the slot is empty.
    ++currentIndex_;
}

void QuestionSet::BeginAnswer() {
    inQuestion_ = false;
    reservedText_ = nullptr;
    // A second answer line restarts the answer; the one collected so far
    // was written last, so its room goes to what follows.
    if (!limitReached_) pages_.Drop(slots_[currentIndex_].answerText);
}

void QuestionSet::AppendQuestionLine(std::string_view bytes) {
    if (limitReached_) return;
    Append(slots_[currentIndex_].questionText, bytes);
}

void QuestionSet::AppendAnswerLine(std::string_view bytes) {
    // Slot 0's answer side is never shown or written, so it is not kept:
    // a long heading before the first question costs no memory.
    if (limitReached_ || currentIndex_ == 0) return;
    Append(slots_[currentIndex_].answerText, bytes);
}

// A long text is written to memory that no cache holds, each piece waiting
// for its lines to come in. Asking for the room the next piece goes to
// while the reader still prepares that piece lets the two overlap: the
// growth benchmark's 64 MB answer reads in 0.20 ns a byte so, against 0.22
// without (a busy 15-core EPYC).
void QuestionSet::Append(TextPages::Text& text, std::string_view bytes) {
    pages_.Append(text, bytes);
    if (&text != reservedText_) return;
    constexpr std::size_t NextPieceBytes = std::size_t{1} << 16;  // what the reader hands on at once
    constexpr std::size_t CacheLine = 64;
    const std::size_t room = std::min(pages_.RoomSize(text), NextPieceBytes);
    const char* tail = pages_.Room(text);
    for (std::size_t at = 0; at < room; at += CacheLine) __builtin_prefetch(tail + at, 1);
}

void QuestionSet::ExpectMoreText(std::size_t bytes) {
    if (limitReached_ || (currentIndex_ == 0 && !inQuestion_)) return;
    Slot& slot = slots_[currentIndex_];
    TextPages::Text& text = inQuestion_ ? slot.questionText : slot.answerText;
    try {
        pages_.Reserve(text, bytes);
    } catch (const std::bad_alloc&) {
        // Too much to ask for at once; the text grows as it comes instead.
        return;
    }
    reservedText_ = &text;
    AskForLargePages(text);
}

// The room of a long text in 2 MB pages where the system gives them when
// asked: a 64 MB answer then takes 32 page faults rather than 16 384, and
// writing it misses the TLB far less (a 64 MB copy on the same machine:
// 0.036 ns a byte against 0.044 to 0.051 in 4 KB pages).
void QuestionSet::AskForLargePages(const TextPages::Text& text) const {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t LargePage = std::uintptr_t{2} << 20;
    const auto room = reinterpret_cast<std::uintptr_t>(pages_.Room(text));
    const auto end = room + pages_.RoomSize(text);
    const std::uintptr_t first = (room + LargePage - 1) & ~(LargePage - 1);
    const std::uintptr_t last = end & ~(LargePage - 1);
    // Only a hint: where it is refused, the text lives in small pages.
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    static_cast<void>(text);
#endif
}

void QuestionSet::FinishLoad() {
    // The last text may not have grown as far as it was expected to: a
    // Ctrl-Z, or memory that ran out, ended its file early.
    pages_.GiveBackUnusedRoom();
    reservedText_ = nullptr;
    questionCount_ = currentIndex_;
    currentIndex_ = 1;
}

std::string_view QuestionSet::QuestionText(int i) const {
    if (i < 0 || i >= SlotCapacity) return {};
    return pages_.View(slots_[i].questionText);
}

std::string_view QuestionSet::AnswerText(int i) const {
    if (i < 0 || i >= SlotCapacity) return {};
    return pages_.View(slots_[i].answerText);
}

}  // namespace korvimo
