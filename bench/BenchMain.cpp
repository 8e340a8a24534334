#include <iostream>

#include "FigureReporter.h"

using korvimo::bench::Figure;

namespace {

constexpr double Millisecond = 1e-3;
constexpr double Nanosecond = 1e-9;
constexpr double Megabyte = 1024.0 * 1024.0;

// The peak of a load alone, against the text it keeps.
Figure LoadMemory(const std::string& name, const std::string& file) {
    const std::string run = "memory/load/" + file + "/iterations:1";
    return {name, run, "peak_bytes", run, "text_bytes", false, false, 1.25, 8, "MB", Megabyte};
}

// Each figure pairs a benchmark with the floor it cannot beat; the limits
// say how close to that floor ours has to stay. Reading is measured in CPU
// time, the export, which waits on the disk, in real time.
const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures = {
        {"reading", "reading/ReadFile", "", "reading/floor", "", false, true, 1.5, 0, "ms", Millisecond},
        {"archive", "archive/ReadArchivePack", "", "archive/ReadFile", "", false, true, 10.0, 0, "ms", Millisecond},
        {"archive+json", "archive/ReadArchivePack+PackJson", "", "archive/ReadFile", "", false, true, 15.0, 0, "ms",
         Millisecond},
        {"growth", "growth/ReadFile/64MB", "", "growth/ReadFile/1MB", "", true, true, 1.3, 0, "ns/B", Nanosecond},
        {"export", "export/WritePack", "", "export/floor", "", false, false, 1.2, 0, "ms", Millisecond},
        {"memory", "memory/korvimo-pack", "peak_bytes", "memory/korvimo-pack", "file_bytes", false, false, 2.0, 8,
         "MB", Megabyte},
        LoadMemory("load 100MB", "100MB-answer"),
        LoadMemory("load UTF-8", "100MB-answer-utf8"),
        LoadMemory("load 2x50MB", "two-50MB-answers"),
        LoadMemory("load heading", "50MB-heading-50MB-answer"),
    };
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    korvimo::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.PrintTable(Figures(), std::cout) ? 0 : 1;
}
