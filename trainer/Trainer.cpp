#include "Trainer.h"

#include "FixedTexts.h"
#include "QuestionFileReader.h"

namespace korvimo {

Trainer::Trainer(QuestionSet& set, Display& display, MessageDialog& messages, FileChooser& chooser)
    : set_(set), display_(display), messages_(messages), chooser_(chooser) {}

void Trainer::Load() {
    // Emptied before the chooser opens: a cancelled load leaves no set.
    set_.Clear();

    FileChooserRequest request;
    request.allowMultiSelect = true;
    request.fileMustExist = true;
    request.filter = QuestionFileFilter;
    request.filterIndex = 1;
    const auto files = chooser_.Execute(request);
    if (!files) return;

    // Files that cannot be opened are skipped without a word, and so is
    // the encoding each file was read in.
    const LoadReport report = QuestionFileReader::ReadFiles(*files, set_);
    if (report.filesRead.empty()) return;

    // Right after a load, question 1 shows from its very first byte.
    ShowQuestionText(set_.QuestionText(1));
    if (report.outOfMemory)
        messages_.Show(OutOfMemoryMessage, MessageBoxCaption);
    else if (set_.LimitReached())
        messages_.Show(QuestionLimitMessage, MessageBoxCaption);
}

void Trainer::NextQuestion() {
    if (ComplainIfNotLoaded()) return;
    int index = set_.CurrentIndex() + 1;
    if (index > set_.QuestionCount()) index = 1;
    set_.SetCurrentIndex(index);
    ShowCurrentQuestion();
}

void Trainer::PreviousQuestion() {
    if (ComplainIfNotLoaded()) return;
    const int index = set_.CurrentIndex();
    set_.SetCurrentIndex(index == 1 ? set_.QuestionCount() : index - 1);
    ShowCurrentQuestion();
}

void Trainer::ShowAnswer() {
    display_.Clear();
    if (set_.QuestionCount() == 0) {
        display_.SetColor(clRed);
        display_.AppendLine(NotLoadedNotice);
        return;
    }
    display_.SetColor(clGreen);
    display_.AppendLine(set_.AnswerText(set_.CurrentIndex()));
}

bool Trainer::ComplainIfNotLoaded() {
    if (set_.QuestionCount() != 0) return false;
    messages_.Show(NotLoadedMessage, MessageBoxCaption);
    return true;
}

void Trainer::ShowCurrentQuestion() {
    // Next and Previous start the question at its marker word, leaving out
    // whatever stands before it on the line.
    std::string_view text = set_.QuestionText(set_.CurrentIndex());
    const auto marker = text.find(DisplayMarker.view());
    ShowQuestionText(marker == std::string_view::npos ? std::string_view() : text.substr(marker));
}

void Trainer::ShowQuestionText(std::string_view text) {
    display_.Clear();
    display_.SetColor(clBlack);
    display_.AppendLine(text);
    display_.AppendLine(AnswerHint);
}

}  // namespace korvimo
