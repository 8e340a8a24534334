#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace korvimo {

// The questions and answers of one training run, and the cursor over them.
// Texts are Windows-1251 bytes as read, with LF line ends. Slot 0 only
// catches what comes before the first question of a load and is never shown;
// its answer side is dropped as it comes, and reads as empty.
class QuestionSet {
public:
    static constexpr int SlotCapacity = 1024;
    static constexpr int MaxQuestions = SlotCapacity - 1;

    void Clear();

    // Reader calls, in file order. Once a load has filled every slot, the
    // next question line marks the limit as reached and from then on the
    // load stores nothing, so the questions already read stay as they are.
    // An append that runs out of memory throws std::bad_alloc and leaves
    // the text as it was.
    // A file opens on the answer side of the current slot: what comes before
    // its first question line joins that answer. BeginQuestion and
    // BeginAnswer move to their side as they start it.
    void BeginFile();
    void BeginQuestion();
    void BeginAnswer();
    void AppendQuestionLine(std::string_view bytes);
    void AppendAnswerLine(std::string_view bytes);
    // A hint that the text now being collected may grow by about this many
    // bytes: a long text is then stored without being copied each time it
    // outgrows its buffer. Changes nothing that can be read, and a hint too
    // large for the memory left is ignored. Room the text did not use is
    // given back when the next question or answer begins, unless it is less
    // than a quarter of the text, so a file of many long texts cannot hold
    // much more than its size.
    void ExpectMoreText(std::size_t bytes);
    void FinishLoad();

    // An absent text and an empty one both read as empty; so does a number
    // outside the slots.
    std::string_view QuestionText(int i) const;
    std::string_view AnswerText(int i) const;

    int CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index) { currentIndex_ = index; }
    int QuestionCount() const { return questionCount_; }

    bool InQuestion() const { return inQuestion_; }

    // True from the moment a load met more questions than the set holds
    // until the next Clear.
    bool LimitReached() const { return limitReached_; }

private:
    struct Slot {
        std::string questionText;
        std::string answerText;
    };

    void Append(std::string& text, std::string_view bytes);
    static void AskForLargePages(const std::string& text);
    void GiveBackUnusedRoom();

    std::array<Slot, SlotCapacity> slots_;
    std::string* reservedText_ = nullptr;  // the text ExpectMoreText grew, if any
    int currentIndex_ = 0;
    int questionCount_ = 0;
    bool inQuestion_ = false;
    bool limitReached_ = false;
};

}  // namespace korvimo
