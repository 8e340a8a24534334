/*
 * Loads both fixture files and saves a screenshot, checking only that the file exists and holds
 * more than one flat colour, then prints its path.
 */
#include <iostream>

#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

TEST_P(Window, ScreenshotOfTheWindowAfterALoad) {
    Load({FirstFile(), SecondFile()});
    const Screenshot shot = Driver().SaveScreenshot();
    EXPECT_TRUE(shot.hasDetail) << "the window showed one flat colour";
    EXPECT_TRUE(std::filesystem::exists(shot.file));
    std::cout << "screenshot saved: " << PathText(shot.file) << "\n";
}

}  // namespace
}  // namespace korvimo::window_tests
