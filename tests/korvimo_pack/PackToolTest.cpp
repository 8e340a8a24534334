/*
 * Turns a list of arguments into one shell command, runs the tool with its output sent to numbered
 * files, and hands back the exit status and the captured text. RunSpec can put another command in
 * front or redirect a stream.
 */
#include "PackToolTest.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace korvimo::testing {

namespace fs = std::filesystem;

namespace {

// Lets expected texts use plain "\n" on Windows as well, where text output ends lines with CR LF.
std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

RunSpec WithTimeLimit(RunSpec spec) {
#ifndef _WIN32
    spec.wrapper = "timeout -s KILL 60 " + spec.wrapper;
#endif
    return spec;
}

std::string Quoted(const fs::path& path) { return "\"" + fs::path(path).make_preferred().string() + "\""; }

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

ToolRun PackToolTest::Run(const std::vector<std::string>& args, const RunSpec& spec) {
    // Shared by all fixtures and atomic, so runs on several threads never write to the same
    // capture files.
    static std::atomic<int> runs{0};
    const std::string number = std::to_string(runs++);
    const auto outFile = output.path() / ("out" + number + ".txt");
    const auto errFile = output.path() / ("err" + number + ".txt");
    std::string command = spec.wrapper.empty() ? "" : spec.wrapper + " ";
    command += Quoted(fs::absolute(KORVIMO_PACK_PATH));
    // Quotes keep spaces and empty arguments intact, but nothing is escaped, so an argument must
    // not contain a double quote.
    for (const auto& arg : args) command += " \"" + arg + "\"";
    command += " >" + (spec.stdoutTo.empty() ? Quoted(outFile) : spec.stdoutTo) + " 2>" + Quoted(errFile);
    if (!spec.stdinFrom.empty()) command += " <" + Quoted(spec.stdinFrom);
#ifdef _WIN32
    // cmd /c drops the outermost quotes of a command that starts with one.
    command = "\"" + command + "\"";
#endif
    ToolRun run;
    const int raw = std::system(command.c_str());
#ifdef _WIN32
    run.status = raw;
#else
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    run.out = WithoutCarriageReturns(output.Read(outFile.filename()));
    run.err = WithoutCarriageReturns(output.Read(errFile.filename()));
    return run;
}

}  // namespace korvimo::testing
