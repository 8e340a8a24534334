/*
 * Gathers benchmark results as they are printed, then judges them in a table of ours against
 * floor. ReportRuns has to see the runs first: it fills best_, keyed by full benchmark name, and
 * PrintTable then looks up both sides of each figure there through Value. Times stay in seconds
 * until PrintTable divides them by the figure's unit size.
 */
#include "FigureReporter.h"

#include <cstdio>

namespace korvimo::bench {

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregates over repetitions are not runs of their own, and a failed run has no usable
        // time; both still reach the console below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        const double seconds = run.GetAdjustedRealTime() / unit;
        const double cpuSeconds = run.GetAdjustedCPUTime() / unit;
        const auto [entry, added] = best_.try_emplace(run.benchmark_name());
        Best& best = entry->second;
        if (added || cpuSeconds < best.cpuSeconds) best.cpuSeconds = cpuSeconds;
        // On a tie the earlier run stays. The counters follow the fastest real time, even when the
        // best CPU time came from another repetition.
        if (!added && best.seconds <= seconds) continue;
        best.seconds = seconds;
        best.counters.clear();
        for (const auto& [name, counter] : run.counters) best.counters[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

bool FigureReporter::Value(const Figure& figure, const std::string& run, const std::string& counter,
                           double& value) const {
    const auto found = best_.find(run);
    if (found == best_.end()) return false;
    const Best& best = found->second;
    if (counter.empty()) {
        value = figure.cpuTime ? best.cpuSeconds : best.seconds;
    } else {
        const auto c = best.counters.find(counter);
        if (c == best.counters.end()) return false;
        value = c->second;
    }
    if (figure.perByte) {
        const auto bytes = best.counters.find("bytes");
        if (bytes == best.counters.end() || bytes->second <= 0) return false;
        value /= bytes->second;
    }
    return true;
}

bool FigureReporter::PrintTable(const std::vector<Figure>& figures, std::ostream& out) const {
    bool allMet = true;
    char line[256];
    std::snprintf(line, sizeof line, "\n%-12s %16s %16s %7s  %-22s %s\n", "figure", "ours", "floor", "ratio", "target",
                  "met");
    out << line;
    for (const Figure& f : figures) {
        double ours = 0;
        double floor = 0;
        // A missing side fails the whole table, even for a watchOnly figure.
        if (!Value(f, f.ours, f.oursValue, ours) || !Value(f, f.floor, f.floorValue, floor)) {
            std::snprintf(line, sizeof line, "%-12s %16s %16s %7s  %-22s %s\n", f.name.c_str(), "-", "-", "-", "-",
                          "not run");
            out << line;
            allMet = false;
            continue;
        }
        // Converted before the check because allowance is in the figure's unit: with unitSize
        // 0.001 a floor of 0.010 s becomes 10, and maxRatio 1.5 with allowance 1 lets ours reach
        // 16.
        ours /= f.unitSize;
        floor /= f.unitSize;
        const bool met = f.watchOnly || ours <= f.maxRatio * floor + f.allowance;
        allMet = allMet && met;
        char target[64];
        if (f.watchOnly)
            std::snprintf(target, sizeof target, "none, watched");
        else if (f.allowance > 0)
            std::snprintf(target, sizeof target, "<= %gx floor + %g %s", f.maxRatio, f.allowance, f.unit.c_str());
        else
            std::snprintf(target, sizeof target, "<= %gx floor", f.maxRatio);
        std::snprintf(line, sizeof line, "%-12s %12.3f %-3s %12.3f %-3s %7.2f  %-22s %s\n", f.name.c_str(), ours,
                      f.unit.c_str(), floor, f.unit.c_str(), ours / floor, target,
                      f.watchOnly ? "-"
                      : met       ? "yes"
                                  : "NO");
        out << line;
    }
    return allMet;
}

}  // namespace korvimo::bench
