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

// The control's name in the form, for messages: "Button3".
inline const char* ControlName(int id) {
    switch (id) {
        case LoadButton: return "Button1";
        case PreviousButton: return "Button2";
        case NextButton: return "Button3";
        case AnswerButton: return "Button4";
        case FontButton: return "Button5";
        case HtmlButton: return "Button6";
        case RichEdit: return "RichEdit1";
        default: return "a control that is none of the seven";
    }
}

}  // namespace korvimo::e2e
