#pragma once

#include "Display.h"
#include "FileChooser.h"
#include "MessageDialog.h"
#include "QuestionSet.h"

namespace korvimo {

// The four training commands over the one QuestionSet. Each command clears
// the display before it shows anything, so a question and an answer are
// never on show together.
class Trainer {
public:
    // None of these is owned; they all outlive the trainer.
    Trainer(QuestionSet& set, Display& display, MessageDialog& messages, FileChooser& chooser);

    void Load();
    void NextQuestion();
    void PreviousQuestion();
    void ShowAnswer();

private:
    bool ComplainIfNotLoaded();
    void ShowCurrentQuestion();
    void ShowQuestionText(std::string_view text);

    QuestionSet& set_;
    Display& display_;
    MessageDialog& messages_;
    FileChooser& chooser_;
};

}  // namespace korvimo
