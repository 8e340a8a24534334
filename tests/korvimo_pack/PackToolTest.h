#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"

namespace korvimo::testing {

struct ToolRun {
    int status = -1;  // the exit status; -1 when it ended by a signal
    std::string out;
    std::string err;
};

// Where a run's standard streams come from and go to, and a command that
// runs the tool for the shell (such as a time limit).
struct RunSpec {
    std::string stdinFrom;  // a file; empty: the test's own
    std::string stdoutTo;   // a file; empty: captured into ToolRun::out
    std::string wrapper;
};

// The same run, ended if it lasts a minute (POSIX): a run that would hang
// then fails its test instead of stopping the suite.
RunSpec WithTimeLimit(RunSpec spec = {});

std::string Quoted(const std::filesystem::path& path);
int LineCount(const std::string& text);

// Runs the built korvimo-pack as a user would from a shell, in the test's
// current directory, and captures what it prints. Runs may go on at the
// same time from several threads.
class PackToolTest : public ::testing::Test {
protected:
    ToolRun Run(const std::vector<std::string>& args, const RunSpec& spec = {});

    std::string Input(const std::string& name, std::string_view bytes) { return input.Write(name, bytes).string(); }
    std::string Pack() const { return pack.path().string(); }

    TempDir input;
    TempDir pack;
    TempDir output;
};

}  // namespace korvimo::testing
