/*
 * Compares two pieces of work by timing them in turn inside one benchmark and publishing the
 * median of each as a counter. TimeInterleaved drives Round for each side, Round collects one time
 * per run using Now, and Median reduces the list at the end. The benchmark's own time covers both
 * sides and their preparation, so only the counters tell them apart.
 */
#include "InterleavedPair.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace korvimo::bench {

namespace {

double Now(Clock clock) {
    if (clock == Clock::Wall)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double>& times, const Side& side) {
    // Only the middle element is put in its place, the upper one for an even count: 16 times give
    // index 8. The list is reordered and must not be empty.
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return side.bytes > 0 ? *middle / side.bytes : *middle;
}

// Runs the side's runs of one round, adding each run's time to times when
// given. False if a run failed.
bool Round(Clock clock, const Side& side, std::vector<double>* times) {
    for (int i = 0; i < side.runsPerRound; ++i) {
        if (side.prepare) side.prepare();
        const double start = Now(clock);
        if (!side.run()) return false;
        if (times) times->push_back(Now(clock) - start);
    }
    return true;
}

}  // namespace

void TimeInterleaved(benchmark::State& state, Clock clock, const Side& ours, const Side& floor) {
    if (!Round(clock, ours, nullptr) || !Round(clock, floor, nullptr)) {
        state.SkipWithError("a run failed");
        return;
    }
    std::vector<double> oursTimes;
    std::vector<double> floorTimes;
    bool oursFirst = true;
    for (auto _ : state) {
        const bool ok = oursFirst ? Round(clock, ours, &oursTimes) && Round(clock, floor, &floorTimes)
                                  : Round(clock, floor, &floorTimes) && Round(clock, ours, &oursTimes);
        if (!ok) {
            state.SkipWithError("a run failed");
            return;
        }
        oursFirst = !oursFirst;
    }
    // A side with runsPerRound 0 would leave no times to take a median of.
    if (oursTimes.empty() || floorTimes.empty()) return;
    const double oursMedian = Median(oursTimes, ours);
    const double floorMedian = Median(floorTimes, floor);
    state.counters["ours"] = oursMedian;
    state.counters["floor"] = floorMedian;
    state.counters["ratio"] = oursMedian / floorMedian;
}

// Must equal the name the library builds from Iterations and Repetitions: "reading" with 400
// rounds gives "reading/iterations:400/repeats:1".
std::string InterleavedRunName(const std::string& name, int rounds) {
    return name + "/iterations:" + std::to_string(rounds) + "/repeats:1";
}

}  // namespace korvimo::bench
