#include <cstdint>
#include <cstdlib>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#include "FigureReporter.h"
#include "InterleavedPair.h"

using namespace korvimo::bench;

namespace {

constexpr double Millisecond = 1e-3;
constexpr double Nanosecond = 1e-9;
constexpr double Megabyte = 1024.0 * 1024.0;

// The peak of a load alone, against the text it keeps.
Figure LoadMemory(const std::string& name, const std::string& file) {
    const std::string run = "memory/load/" + file + "/iterations:1";
    return {.name = name,
            .ours = run,
            .oursValue = "peak_bytes",
            .floor = run,
            .floorValue = "text_bytes",
            .maxRatio = 1.25,
            .allowance = 8,
            .unit = "MB",
            .unitSize = Megabyte};
}

// Ours and its floor timed in alternating rounds of one run (InterleavedPair.h),
// with the medians it found.
Figure Interleaved(const std::string& name, int rounds, double maxRatio, const std::string& unit, double unitSize) {
    const std::string run = InterleavedRunName(name, rounds);
    return {.name = name,
            .ours = run,
            .oursValue = "ours",
            .floor = run,
            .floorValue = "floor",
            .maxRatio = maxRatio,
            .unit = unit,
            .unitSize = unitSize};
}

// Each figure pairs a benchmark with the floor it cannot beat; the limits
// say how close to that floor ours has to stay.
const std::vector<Figure>& Figures() {
    // clang-format off
    static const std::vector<Figure> figures = {
        Interleaved("reading", ReadingRounds, 1.5, "ms", Millisecond),
        // The game page's reader against the trainer's on the same pack: it
        // decodes to UTF-8 and builds paragraphs and fields, so the ratio is
        // watched for change rather than held to a bound.
        {.name = "archive", .ours = "archive/ReadArchivePack", .floor = "archive/ReadFile", .cpuTime = true,
         .watchOnly = true, .unit = "ms", .unitSize = Millisecond},
        {.name = "archive+json", .ours = "archive/ReadArchivePack+PackJson", .floor = "archive/ReadFile",
         .cpuTime = true, .watchOnly = true, .unit = "ms", .unitSize = Millisecond},
        Interleaved("growth", GrowthRounds, 1.3, "ns/B", Nanosecond),
        Interleaved("export", ExportRounds, 1.2, "ms", Millisecond),
        {.name = "memory", .ours = "memory/korvimo-pack", .oursValue = "peak_bytes", .floor = "memory/korvimo-pack",
         .floorValue = "file_bytes", .maxRatio = 2.0, .allowance = 8, .unit = "MB", .unitSize = Megabyte},
        LoadMemory("load 100MB", "100MB-answer"),
        LoadMemory("load UTF-8", "100MB-answer-utf8"),
        LoadMemory("load 2x50MB", "two-50MB-answers"),
        LoadMemory("load heading", "50MB-heading-50MB-answer"),
    };
    // clang-format on
    return figures;
}

}  // namespace

// Every load frees the texts of the one before. glibc keeps a freed text of
// up to 32 MB for the next allocation but hands a larger one back to the
// system, whose fresh pages it must zero again: then growth would weigh the
// kernel's clearing of a 64 MB text against a 1 MB text that lands in warm
// memory. Kept in the process, both land alike, and growth measures the
// reader. Kept memory is reused as it was first touched, though: the 64 MB
// answer's file built in 4 KB pages would leave the text that takes its place
// in 4 KB pages too, where the set asks for 2 MB pages for a long text and
// gets them from fresh memory. So the heap is reserved up front, untouched,
// and all of it asked for in 2 MB pages. The memory figures are other
// programs' and keep glibc's defaults.
void KeepFreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // More than the benchmarks hold at once, and less than the threshold, so
    // that it is never handed back.
    constexpr std::size_t HeapReserve = std::size_t{512} << 20;
    constexpr std::uintptr_t LargePage = std::uintptr_t{2} << 20;
    void* heap = std::malloc(HeapReserve);
    if (!heap) return;
    const auto start = (reinterpret_cast<std::uintptr_t>(heap) + LargePage - 1) & ~(LargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(heap) + HeapReserve) & ~(LargePage - 1);
    // Only a hint: where it is refused, the heap lives in small pages.
    if (start < end) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(heap);
#endif
}

int main(int argc, char** argv) {
    KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    korvimo::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.PrintTable(Figures(), std::cout) ? 0 : 1;
}
