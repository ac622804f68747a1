#pragma once

#include "startup/headless_city_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

namespace veltrane::bench {

inline double ClockMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
// The processor time this thread has used, in milliseconds: a frame's own work, without the time
// the machine gave to others meanwhile.
inline double ThreadMilliseconds() { return ClockMilliseconds(CLOCK_THREAD_CPUTIME_ID); }
// For frames whose work is shared with worker threads: the time the frame takes.
inline double WallMilliseconds() { return ClockMilliseconds(CLOCK_MONOTONIC); }

// Plays the run on by a month per iteration and reports simulated days a second (wall time) and
// the heaviest frame's work (processor time).
inline void RunMonths(benchmark::State& state, startup::HeadlessCityRun& run) {
    double heaviest = 0;
    double seconds = 0;
    int64_t days = 0;
    for (auto _ : state) {
        const float from = run.City().Date;
        const auto start = std::chrono::steady_clock::now();
        double last = ThreadMilliseconds();
        run.RunUntil(from + 30, [&] {
            const double now = ThreadMilliseconds();
            heaviest = std::max(heaviest, now - last);
            last = now;
        });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        days += static_cast<int64_t>(run.City().Date - from);
    }
    state.counters["days_per_second"] = static_cast<double>(days) / seconds;
    state.counters["heaviest_frame_ms"] = heaviest;
}

// Times `frame` once per iteration and reports the mean and the heaviest frame's work (processor
// time).
inline void TimeFrames(benchmark::State& state, const std::function<void()>& frame) {
    double heaviest = 0;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        frame();
        const double spent = ThreadMilliseconds() - start;
        heaviest = std::max(heaviest, spent);
        total += spent;
        ++frames;
    }
    state.counters["mean_frame_ms"] = total / static_cast<double>(frames);
    state.counters["heaviest_frame_ms"] = heaviest;
}

}  // namespace veltrane::bench
