#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Display.h"
#include "FileChooser.h"
#include "MessageDialog.h"

namespace korvimo::testing {

// Stand-ins for the parts of the window that the trainer talks to, for its
// tests and its fuzzer.

// Keeps only what is on show now, as a screen would.
struct FakeDisplay : Display {
    void Clear() override { lines.clear(); }
    void SetColor(Color c) override { color = c; }
    void AppendLine(std::string_view text) override { lines.emplace_back(text); }

    bool operator==(const FakeDisplay& other) const { return lines == other.lines && color == other.color; }

    std::vector<std::string> lines{"initial text"};
    Color color = 0x123456;
};

// Every box shown, as "text|caption".
struct FakeMessages : MessageDialog {
    void Show(std::string_view text, std::string_view caption) override {
        shown.emplace_back(std::string(text) + "|" + std::string(caption));
    }
    std::vector<std::string> shown;
};

// Hands over the files set beforehand (none: cancelled) and keeps what it was asked.
struct FakeChooser : FileChooser {
    std::optional<std::vector<std::filesystem::path>> Execute(const FileChooserRequest& r) override {
        lastRequest = r;
        return files;
    }
    std::optional<std::vector<std::filesystem::path>> files;
    FileChooserRequest lastRequest;
};

}  // namespace korvimo::testing
