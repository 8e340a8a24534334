// Times korvimo.exe's window on long questions and answers, as a user would
// see them: each click until the top of the new text is on show, the longest
// the window took meanwhile to answer a message, and until the last piece of
// the text is in the display. ./scripts/bench-window runs it.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ButtonPress.h"
#include "Cp1251.h"
#include "Controls.h"
#include "DialogFinder.h"
#include "DriverError.h"
#include "FileChooserWindow.h"
#include "FontChooserWindow.h"
#include "ProgramUnderTest.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Sends the main window an empty message again and again from a thread of
// its own and keeps the longest round trip.
class Pinger {
public:
    explicit Pinger(HWND window) : window_(window), thread_([this] { Run(); }) {}
    ~Pinger() {
        stop_ = true;
        thread_.join();
    }
    void Restart() { longest_ = 0; }
    double Longest() const { return static_cast<double>(longest_.load()) / 1e6; }

private:
    void Run() {
        while (!stop_) {
            const auto start = Clock::now();
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &ignored);
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
            if (micros > longest_) longest_ = micros;
            Sleep(5);
        }
    }
    HWND window_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> longest_{0};
    std::thread thread_;
};

struct Step {
    const char* name;
    int button;
    std::wstring top;  // what the display starts with once the click has shown its text
};

struct Case {
    std::string name;
    std::string fileBytes;  // Windows-1251
    std::vector<Step> steps;
};

const std::string Letters = Cp1251(u8"абвгд ежзий ").str();
const std::string Question = Cp1251(u8"Вопрос 1: ").str();
const std::string Answer = Cp1251(u8"Ответ: ").str();

std::string LongText(std::string start, std::size_t size, bool manyLines) {
    std::string text = std::move(start);
    while (text.size() < size) {
        text += Letters;
        if (manyLines && text.size() % 64 < Letters.size()) text += '\n';
    }
    text.resize(size);
    return text + "\n";
}

std::wstring Top(const std::string& text) { return FromCp1251(text.substr(0, 24)); }

std::vector<Case> Cases() {
    std::vector<Case> cases;
    const std::string shortQuestion = Question + Cp1251(u8"да?\n").str();
    const std::string shortAnswer = Answer + Cp1251(u8"да\n").str();
    // A long answer shown twice, in another font size, then left.
    const auto answerSteps = [&](const std::string& answer) {
        return std::vector<Step>{{"load", LoadButton, Top(shortQuestion)},
                                 {"answer", AnswerButton, Top(answer)},
                                 {"answer again", AnswerButton, Top(answer)},
                                 {"font size", FontButton, Top(answer)},
                                 {"next after", NextButton, Top(shortQuestion)}};
    };
    struct Size {
        const char* name;
        std::size_t bytes;  // before the LF that ends the text
    };
    // The longest text shown whole, whatever its lines (4099 bytes with its
    // LF); then texts cut to the display's limits.
    const Size sizes[] = {{"4099 B", 4098}, {"100 KB", 100 * 1024}, {"1 MB", 1024 * 1024}, {"10 MB", 10 * 1024 * 1024}};
    for (bool manyLines : {false, true}) {
        for (const auto& size : sizes) {
            const std::string shape = manyLines ? " in lines" : " one line";
            if (manyLines && size.bytes < 64 * 1024) continue;  // only its one line is of interest
            const std::string question = LongText(Question, size.bytes, manyLines);
            cases.push_back({std::string("question ") + size.name + shape,
                             question + shortAnswer,
                             {{"load", LoadButton, Top(question)},
                              {"next (same)", NextButton, Top(question)},
                              {"answer after", AnswerButton, Top(shortAnswer)}}});
            const std::string answer = LongText(Answer, size.bytes, manyLines);
            cases.push_back({std::string("answer ") + size.name + shape, shortQuestion + answer, answerSteps(answer)});
        }
    }
    const std::string huge = LongText(Answer, 50 * 1024 * 1024, true);
    cases.push_back({"answer 50 MB in lines", shortQuestion + huge, answerSteps(huge)});
    return cases;
}

class DisplayReader {
public:
    explicit DisplayReader(const ProgramUnderTest& program) : program_(program) {}

    // The start of its text and its length; false if it does not answer.
    bool Read(std::wstring& start, LRESULT& length) const {
        HWND edit = program_.Control(RichEdit);
        wchar_t text[32] = L"";
        DWORD_PTR copied = 0;
        DWORD_PTR total = 0;
        if (!SendMessageTimeoutW(edit, WM_GETTEXT, 25, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 600000, &copied) ||
            !SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 600000, &total))
            return false;
        start.assign(text, copied);
        for (auto& c : start)
            if (c == L'\r') c = L'\n';
        length = static_cast<LRESULT>(total);
        return true;
    }

private:
    const ProgramUnderTest& program_;
};

struct Figures {
    double top = 0;      // until the top of the text is on show
    double longest = 0;  // the longest answer to a message meanwhile
    double whole = 0;    // until the display stopped growing
};

Figures TimeStep(ProgramUnderTest& program, Pinger& pinger, const Step& step, const std::filesystem::path& folder,
                 const std::wstring& fileName) {
    DisplayReader display(program);
    std::wstring start;
    ButtonPress press(program.Control(step.button));
    auto clicked = Clock::now();
    // Timed from the moment the chooser closes.
    if (step.button == LoadButton) {
        FileChooserWindow chooser(DialogFinder(program.ProcessId(), program.Window()).WaitFor());
        chooser.Choose(folder, {fileName});
        clicked = Clock::now();
    } else if (step.button == FontButton) {
        FontChooserWindow chooser(DialogFinder(program.ProcessId(), program.Window()).WaitFor());
        chooser.ChooseSize(chooser.ChosenSize() == L"20" ? L"14" : L"20");
        chooser.Confirm();
        clicked = Clock::now();
    }
    pinger.Restart();
    Figures figures;
    LRESULT length = 0;
    for (;;) {
        // The first piece goes in before the click is over.
        if (press.Done() && display.Read(start, length) && start.starts_with(step.top)) break;
        if (Clock::now() - clicked > std::chrono::minutes(30)) throw DriverError("the text never showed");
    }
    figures.top = Seconds(Clock::now() - clicked);
    // Done once the click is over and the text has kept its length for a while.
    auto steadySince = Clock::now();
    for (LRESULT last = length; !press.Done() || Clock::now() - steadySince < std::chrono::milliseconds(500);) {
        Sleep(20);
        if (display.Read(start, length) && length != last) {
            last = length;
            steadySince = Clock::now();
        }
    }
    figures.whole = Seconds(steadySince - clicked);
    figures.longest = pinger.Longest();
    return figures;
}

int Run(const std::filesystem::path& exe, const std::string& only) {
    const auto base = std::filesystem::temp_directory_path() / L"korvimo-window-bench";
    std::filesystem::create_directories(base);
    std::printf("%-28s %-14s %10s %12s %10s\n", "case", "step", "top (s)", "longest (s)", "whole (s)");
    for (const auto& c : Cases()) {
        if (!only.empty() && c.name.find(only) == std::string::npos) continue;
        const std::wstring fileName = L"bench.txt";
        {
            std::ofstream file(base / fileName, std::ios::binary | std::ios::trunc);
            file.write(c.fileBytes.data(), static_cast<std::streamsize>(c.fileBytes.size()));
        }
        ProgramUnderTest program(exe, base);
        Pinger pinger(program.Window());
        for (const auto& step : c.steps) {
            const Figures f = TimeStep(program, pinger, step, base, fileName);
            std::printf("%-28s %-14s %10.3f %12.3f %10.3f\n", c.name.c_str(), step.name, f.top, f.longest, f.whole);
            std::fflush(stdout);
        }
        program.Close();
    }
    std::filesystem::remove_all(base);
    return 0;
}

}  // namespace
}  // namespace korvimo::e2e

int main(int argc, char** argv) {
    try {
        const std::string only = argc > 1 ? argv[1] : "";
        return korvimo::e2e::Run(korvimo::e2e::WindowsPath(KORVIMO_EXE_PATH), only);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window benchmark: %s\n", error.what());
        return 1;
    }
}
