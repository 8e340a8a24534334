#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace korvimo::bench {

// One line of the results table: a measurement of ours against its floor,
// and the most that ours may be.
struct Figure {
    std::string name{};
    std::string ours{};       // benchmark name
    std::string oursValue{};  // counter to take; empty for the time per iteration
    std::string floor{};
    std::string floorValue{};
    bool perByte = false;  // time divided by the run's "bytes" counter
    // The time the benchmark's thread ran, kernel work for it included,
    // rather than the time that passed: other work on a busy machine then
    // does not count. Not for waiting on the disk.
    bool cpuTime = false;
    double maxRatio = 1.0;
    // A figure to watch rather than to hold: shown with its ratio, never
    // counted as missed. For a comparison of two readers that do different
    // work, where no ratio is right in itself.
    bool watchOnly = false;
    double allowance = 0;  // added to maxRatio * floor, in the figure's unit
    std::string unit{};
    double unitSize = 1;  // how many seconds or bytes one unit is
};

// Shows the runs as the console reporter does and keeps the fastest
// repetition of each (by real time and by CPU time apart), so that the
// figures can be compared afterwards.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the output usually goes to a log.
    FigureReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints the table and tells whether every figure met its target; a
    // figure whose runs are missing has not.
    bool PrintTable(const std::vector<Figure>& figures, std::ostream& out) const;

private:
    struct Best {
        double seconds = 0;
        double cpuSeconds = 0;
        std::map<std::string, double> counters;
    };

    bool Value(const Figure& figure, const std::string& run, const std::string& counter, double& value) const;

    std::map<std::string, Best> best_;
};

}  // namespace korvimo::bench
