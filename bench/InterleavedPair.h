#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

namespace korvimo::bench {

// What a side of a pair is timed by: the time its thread ran, kernel work
// for it included, so that other work on a busy machine does not count; or
// the time that passed, for work that waits on the disk.
enum class Clock { ThreadCpu, Wall };

// One side of a pair: ours or the floor it is measured against.
struct Side {
    std::function<void()> prepare{};  // before each run, not timed; may be empty
    std::function<bool()> run{};      // timed; false if it failed
    int runsPerRound = 1;
    // Bytes each run handles, for a time per byte; 0 for a time per run.
    double bytes = 0;
};

// Times ours and its floor in alternating rounds of one benchmark run, each
// benchmark iteration a round, the side that goes first changing from round
// to round; a round of each goes first, untimed, to warm the caches. The
// medians over all runs are taken, so a change of the machine's clock speed
// or load meanwhile hits both sides alike, and a run that was interrupted
// counts for no more than one run. The medians, in seconds per run or per
// byte, go to the counters "ours" and "floor".
void TimeInterleaved(benchmark::State& state, Clock clock, const Side& ours, const Side& floor);

// The rounds of each pair, a second or more of it in all. Each pair is
// registered with its rounds as its iterations and one repetition, whatever
// the command line asks for: the medians are over the rounds of one run.
constexpr int ReadingRounds = 400;  // about 2 ms a round
constexpr int GrowthRounds = 60;    // about 25 ms a round
constexpr int ExportRounds = 16;    // about half a second a round

// The name of such a run in the results.
std::string InterleavedRunName(const std::string& name, int rounds);

}  // namespace korvimo::bench
