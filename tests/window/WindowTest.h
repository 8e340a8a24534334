#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QuestionFiles.h"
#include "TempDir.h"
#include "WindowDriver.h"

namespace korvimo::window_tests {

// One window of the back end under test, started in a fresh folder and
// worked as a user would; each back end instantiates these tests with its
// driver.
class Window : public ::testing::TestWithParam<DriverMaker> {
protected:
    void SetUp() override;
    void TearDown() override;

    WindowDriver& Driver() { return *driver_; }
    // Where the question files lie: a folder with a Cyrillic name.
    const std::filesystem::path& QuestionFolder() const { return questionFolder_; }
    // Where the window starts, so nothing it writes before a load lands elsewhere.
    const std::filesystem::path& StartFolder() const { return startFolder_; }
    void Write(const QuestionFile& file) const;
    // A file of the question folder with exactly these bytes.
    void WriteBytes(const std::filesystem::path& name, std::string_view bytes) const;

    // Writes the files into the question folder and loads them.
    void Load(const std::vector<QuestionFile>& files);
    void Load(const std::vector<std::filesystem::path>& names);

    // How long a key or a click may take to show: on a busy two-core machine
    // seconds; a passing run never waits this long.
    static constexpr std::chrono::seconds Reacts{20};

    std::string DisplayText() const { return driver_->DisplayText(); }
    // A long text, or typed keys, reach the display after the click or the
    // key is over: its text once it is the one expected, or at the timeout.
    std::string DisplayTextOnceItIs(const std::string& expected, std::chrono::milliseconds timeout);
    // Lets the window go on for a while, for what should not come.
    void Wait(std::chrono::milliseconds time) {
        driver_->Eventually([] { return false; }, time);
    }
    // "0x0000FF", or "mixed", for checks that say what they saw.
    std::string DisplayColor() const;

private:
    korvimo::testing::TempDir dir_;
    std::filesystem::path questionFolder_;
    std::filesystem::path startFolder_;
    std::unique_ptr<WindowDriver> driver_;
};

// What the display should show for texts appended as lines.
std::string Shows(const std::vector<std::string_view>& cp1251Lines);
// A question as Next and Previous show it: from the word "Вопрос" on.
std::string_view FromMarker(std::string_view question);
std::string ColorName(Color color);
std::string PathText(const std::filesystem::path& path);
// For INSTANTIATE_TEST_SUITE_P: the driver's name.
std::string DriverName(const ::testing::TestParamInfo<DriverMaker>& info);

}  // namespace korvimo::window_tests
