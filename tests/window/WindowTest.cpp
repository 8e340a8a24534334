/*
 * Gives each test its own window and temporary folder, writes question files there, and turns what
 * the window shows into strings that can be compared. SetUp creates the folders before the driver
 * starts in one of them, and TearDown ends the driver before the fixture is destroyed. Shows and
 * FromMarker build the expected text from the Windows-1251 fixtures.
 */
#include "WindowTest.h"

#include <cstdio>

#include "FixedTexts.h"

namespace korvimo::window_tests {

std::string ColorName(Color color) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(color));
    return text;
}

std::string PathText(const std::filesystem::path& path) {
    // u8string yields char8_t, which streams and std::string do not take, so the UTF-8 bytes are
    // copied over one by one.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string DriverName(const ::testing::TestParamInfo<DriverMaker>& info) { return info.param.name; }

void Window::SetUp() {
    questionFolder_ = dir_.path() / u8"Вопросы «Весна»";
    startFolder_ = dir_.path() / u8"start";
    std::filesystem::create_directories(questionFolder_);
    std::filesystem::create_directories(startFolder_);
    driver_ = GetParam().start(startFolder_);
}

void Window::TearDown() {
    // Skipped after a failure, when a box may still be open and a second error would only add
    // noise; driver_ is null if SetUp threw before it was set.
    if (driver_ && !HasFailure()) driver_->CheckEndsWell();
    driver_.reset();
}

void Window::Write(const QuestionFile& file) const { WriteBytes(file.name, file.Bytes()); }

void Window::WriteBytes(const std::filesystem::path& name, std::string_view bytes) const {
    dir_.Write(std::filesystem::relative(questionFolder_ / name, dir_.path()), bytes);
}

void Window::Load(const std::vector<QuestionFile>& files) {
    std::vector<std::filesystem::path> names;
    for (const auto& file : files) {
        Write(file);
        names.push_back(file.name);
    }
    Load(names);
}

void Window::Load(const std::vector<std::filesystem::path>& names) { driver_->Load(questionFolder_, names); }

std::string Window::DisplayTextOnceItIs(const std::string& expected, std::chrono::milliseconds timeout) {
    std::string text;
    // Each poll stores its reading in text, so a timeout returns the last text seen and the
    // caller's check can print it.
    driver_->Eventually([&] { return (text = driver_->DisplayText()) == expected; }, timeout);
    return text;
}

std::string Window::DisplayColor() const {
    const auto color = driver_->DisplayColor();
    return color ? ColorName(*color) : "mixed";
}

std::string Shows(const std::vector<std::string_view>& cp1251Lines) {
    std::string text;
    // A text's own LF stays beside the separator: "a\n" and "b" give "a\n\nb", an empty line
    // between them. Only LFs at the very end are dropped, as DisplayText drops them.
    for (size_t i = 0; i < cp1251Lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += cp1251Lines[i];
    }
    std::string utf8 = Utf8(text);
    while (!utf8.empty() && utf8.back() == '\n') utf8.pop_back();
    return utf8;
}

std::string_view FromMarker(std::string_view question) {
    // "5. Вопрос 2: ..." becomes "Вопрос 2: ...", and a text without the marker gives an empty
    // view. The result points into the caller's string, which must outlive it.
    const auto at = question.find(DisplayMarker.view());
    return at == std::string_view::npos ? std::string_view() : question.substr(at);
}

}  // namespace korvimo::window_tests
