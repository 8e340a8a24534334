#include "QuestionSet.h"

#include <new>

namespace korvimo {

namespace {

// Assigning an empty string, by copy or by move, keeps the old buffer; only
// a swap with a new string hands it over to be freed. A string with no
// buffer of its own is only emptied.
void Discard(std::string& text) {
    if (text.capacity() > std::string().capacity())
        std::string().swap(text);
    else
        text.clear();
}

}  // namespace

void QuestionSet::Clear() {
    for (Slot& slot : slots_) {
        Discard(slot.questionText);
        Discard(slot.answerText);
    }
    reservedText_ = nullptr;
    currentIndex_ = 0;
    questionCount_ = 0;
    inQuestion_ = false;
    limitReached_ = false;
}

void QuestionSet::BeginFile() { inQuestion_ = false; }

void QuestionSet::BeginQuestion() {
    inQuestion_ = true;
    GiveBackUnusedRoom();
    if (limitReached_) return;
    if (currentIndex_ >= MaxQuestions) {
        limitReached_ = true;
        return;
    }
    ++currentIndex_;
    Discard(slots_[currentIndex_].questionText);
    Discard(slots_[currentIndex_].answerText);
}

void QuestionSet::BeginAnswer() {
    inQuestion_ = false;
    // The answer collected so far goes first, so a long one is not copied
    // into a smaller buffer only to be dropped.
    if (!limitReached_) Discard(slots_[currentIndex_].answerText);
    GiveBackUnusedRoom();
}

void QuestionSet::AppendQuestionLine(std::string_view bytes) {
    if (limitReached_) return;
    slots_[currentIndex_].questionText.append(bytes);
}

void QuestionSet::AppendAnswerLine(std::string_view bytes) {
    // Slot 0's answer side is never shown or written, so it is not kept:
    // a long heading before the first question costs no memory.
    if (limitReached_ || currentIndex_ == 0) return;
    slots_[currentIndex_].answerText.append(bytes);
}

void QuestionSet::ExpectMoreText(std::size_t bytes) {
    if (limitReached_ || (currentIndex_ == 0 && !inQuestion_)) return;
    Slot& slot = slots_[currentIndex_];
    std::string& text = inQuestion_ ? slot.questionText : slot.answerText;
    try {
        text.reserve(text.size() + bytes);
    } catch (const std::bad_alloc&) {
        // Too much to ask for at once; the text grows as it comes instead.
        return;
    }
    reservedText_ = &text;
}

void QuestionSet::GiveBackUnusedRoom() {
    if (!reservedText_) return;
    // Giving the room back copies the text; a little room left over costs
    // less than holding the text twice while it is copied.
    if (reservedText_->capacity() - reservedText_->size() > reservedText_->size() / 4) reservedText_->shrink_to_fit();
    reservedText_ = nullptr;
}

void QuestionSet::FinishLoad() {
    // The last text may not have grown as far as it was expected to: a
    // Ctrl-Z, or memory that ran out, ended its file early.
    GiveBackUnusedRoom();
    questionCount_ = currentIndex_;
    currentIndex_ = 1;
}

std::string_view QuestionSet::QuestionText(int i) const {
    if (i < 0 || i >= SlotCapacity) return {};
    return slots_[i].questionText;
}

std::string_view QuestionSet::AnswerText(int i) const {
    if (i < 0 || i >= SlotCapacity) return {};
    return slots_[i].answerText;
}

}  // namespace korvimo
