#include "QuestionSet.h"

#include <new>

namespace korvimo {

void QuestionSet::Clear() {
    // Assigning fresh strings gives the memory back, so nothing of an
    // earlier load stays behind.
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
    GiveBackUnusedRoom();
    if (limitReached_) return;
    if (currentIndex_ >= MaxQuestions) {
        limitReached_ = true;
        return;
    }
    ++currentIndex_;
    slots_[currentIndex_] = Slot{};
}

void QuestionSet::BeginAnswer() {
    inQuestion_ = false;
    GiveBackUnusedRoom();
    if (limitReached_) return;
    slots_[currentIndex_].answerText = std::string();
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
