#pragma once

#include <cstddef>
#include <string_view>

namespace korvimo {

// What the reader writes a load through, in file order; the QuestionSet
// implements it out of its users' sight, so they see only its texts and
// its cursor.
// A file opens on the answer side of the current question: what comes
// before its first question line joins that answer. BeginQuestion and
// BeginAnswer move to their side as they start it. Once a load has filled
// every slot, the next question line marks the limit as reached and from
// then on nothing more is stored. An append that runs out of memory throws
// std::bad_alloc and leaves the text as it was.
class QuestionSink {
public:
    virtual void BeginFile() = 0;
    virtual void BeginQuestion() = 0;
    virtual void BeginAnswer() = 0;
    virtual void AppendQuestionLine(std::string_view bytes) = 0;
    virtual void AppendAnswerLine(std::string_view bytes) = 0;
    // A hint that the text now being collected may grow by about this many
    // bytes, so that a long text is not copied each time it outgrows its
    // buffer; it changes nothing that can be read.
    virtual void ExpectMoreText(std::size_t bytes) = 0;
    virtual void FinishLoad() = 0;

    virtual bool InQuestion() const = 0;
    virtual bool LimitReached() const = 0;

protected:
    ~QuestionSink() = default;
};

}  // namespace korvimo
