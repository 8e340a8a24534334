#pragma once

#include <cstddef>
#include <vector>

#include "WindowDriver.h"

namespace korvimo::window_tests {

// The steps of scenarios that are tables.

// Next and Previous over the three questions of FirstFile(), from question 1
// on, and the number of the question each shows.
struct NavigationStep {
    Control button;
    std::size_t shows;
};
inline const std::vector<NavigationStep> WrapAroundSteps = {{PreviousButton, 3}, {PreviousButton, 2}, {NextButton, 3},
                                                            {NextButton, 1},     {NextButton, 2},     {NextButton, 3},
                                                            {NextButton, 1},     {PreviousButton, 3}};

// From Button1, seven presses of Tab and then seven of Shift+Tab, and the
// control that has the focus after each.
struct TabRound {
    bool shift;
    std::vector<Control> focusAfterEachPress;
};
inline const std::vector<TabRound> TabRounds = {
    {false, {PreviousButton, NextButton, AnswerButton, RichEdit, FontButton, HtmlButton, LoadButton}},
    {true, {HtmlButton, FontButton, RichEdit, AnswerButton, NextButton, PreviousButton, LoadButton}},
};

}  // namespace korvimo::window_tests
