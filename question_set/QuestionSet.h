#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "QuestionSink.h"
#include "TextPages.h"

namespace korvimo {

class QuestionFileReader;

// The questions and answers of one training run, and the cursor over them.
// Texts are Windows-1251 bytes as read, with LF line ends. Slot 0 only
// catches what comes before the first question of a load and is never shown;
// its answer side is dropped as it comes, and reads as empty.
// Only QuestionFileReader fills it, each load afresh, through its sink.
class QuestionSet final : private QuestionSink {
public:
    static constexpr int SlotCapacity = 1024;
    static constexpr int MaxQuestions = SlotCapacity - 1;

    // Discards every text and gives its memory back: the set is as new.
    void Clear();

    // An absent text and an empty one both read as empty; so does a number
    // outside the slots.
    std::string_view QuestionText(int i) const;
    std::string_view AnswerText(int i) const;

    int CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index) { currentIndex_ = index; }
    int QuestionCount() const { return questionCount_; }

    // True from the moment a load met more questions than the set holds
    // until the next load or Clear.
    bool LimitReached() const override { return limitReached_; }

private:
    friend class QuestionFileReader;

    struct Slot {
        TextPages::Text questionText;
        TextPages::Text answerText;
    };

    void BeginFile() override;
    void BeginQuestion() override;
    void BeginAnswer() override;
    void AppendQuestionLine(std::string_view bytes) override;
    void AppendAnswerLine(std::string_view bytes) override;
    // A hint too large for the memory left is ignored. Room the text did
    // not use goes to the texts that follow it, and what is left of it at
    // the end of the load is given back (TextPages).
    void ExpectMoreText(std::size_t bytes) override;
    void FinishLoad() override;
    bool InQuestion() const override { return inQuestion_; }
    void Append(TextPages::Text& text, std::string_view bytes);
    void AskForLargePages(const TextPages::Text& text) const;

    TextPages pages_;
    std::array<Slot, SlotCapacity> slots_;
    TextPages::Text* reservedText_ = nullptr;  // the text ExpectMoreText grew, if any
    int currentIndex_ = 0;
    int questionCount_ = 0;
    bool inQuestion_ = false;
    bool limitReached_ = false;
};

}  // namespace korvimo
