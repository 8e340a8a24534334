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

// The trainer's window as the unit tests and the fuzzer see it.

// Keeps only what is on show now, as a screen would.
class FakeDisplay : public Display {
public:
    void Clear() override { lines.clear(); }
    void SetColor(Color c) override { color = c; }
    void AppendLine(std::string_view text) override { lines.emplace_back(text); }

    bool operator==(const FakeDisplay& other) const { return lines == other.lines && color == other.color; }

    std::vector<std::string> lines;
    Color color = 0x123456;  // none the trainer uses
};

// Every box shown, as "text|caption".
class FakeMessages : public MessageDialog {
public:
    void Show(std::string_view text, std::string_view caption) override {
        shown.push_back(std::string(text) + "|" + std::string(caption));
    }

    std::vector<std::string> shown;
};

// Hands over the files set beforehand, or nothing, as a cancelled chooser.
class FakeChooser : public FileChooser {
public:
    std::optional<std::vector<std::filesystem::path>> Execute(const FileChooserRequest& request) override {
        lastRequest = request;
        return files;
    }

    std::optional<std::vector<std::filesystem::path>> files;
    FileChooserRequest lastRequest;
};

}  // namespace korvimo::testing
