#pragma once

namespace korvimo::e2e {

// Control IDs of korvimo.exe's main window.
enum Control : int {
    LoadButton = 101,
    PreviousButton = 102,
    NextButton = 103,
    AnswerButton = 104,
    FontButton = 105,
    HtmlButton = 106,
    RichEdit = 110,
};

}  // namespace korvimo::e2e
