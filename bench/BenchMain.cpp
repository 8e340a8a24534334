#include <iostream>

#include "FigureReporter.h"

using korvimo::bench::Figure;

namespace {

constexpr double Millisecond = 1e-3;
constexpr double Nanosecond = 1e-9;
constexpr double Megabyte = 1024.0 * 1024.0;

// Each figure pairs a benchmark with the floor it cannot beat; the limits
// say how close to that floor ours has to stay. Reading is measured in CPU
// time, the export, which waits on the disk, in real time.
const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures = {
        {"reading", "reading/ReadFile", "", "reading/floor", "", false, true, 1.5, 0, "ms", Millisecond},
        {"growth", "growth/ReadFile/64MB", "", "growth/ReadFile/1MB", "", true, true, 1.3, 0, "ns/B", Nanosecond},
        {"export", "export/WritePack", "", "export/floor", "", false, false, 1.2, 0, "ms", Millisecond},
        {"memory", "memory/korvimo-pack", "peak_bytes", "memory/korvimo-pack", "file_bytes", false, false, 2.0, 8,
         "MB", Megabyte},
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
