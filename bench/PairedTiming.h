#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>

namespace tmb::bench {

// Runs a paired benchmark on cheat files of 1,000, 100,000 and 1,000,000
// records, timed by PairedTiming: BENCHMARK(name)->Apply(atCheatFileSizes).
void atCheatFileSizes(benchmark::internal::Benchmark* benchmark);

// Runs the measured code and its baseline in turns within one benchmark, so
// that any drift of the machine hits both alike, and reports the time of
// each per record and their ratio. The benchmark's own time is the measured
// code's (it must use manual time).
class PairedTiming {
public:
    explicit PairedTiming(benchmark::State& state) : state_(state) {}

    template <class Measured, class Baseline> void turn(Measured&& measured, Baseline&& baseline) {
        // Alternating the order keeps a warm cache from favouring one side.
        const bool measuredFirst = turns_++ % 2 == 0;
        if (!measuredFirst) {
            baselineSeconds_ += secondsOf(baseline);
        }
        const double seconds = secondsOf(measured);
        if (measuredFirst) {
            baselineSeconds_ += secondsOf(baseline);
        }
        measuredSeconds_ += seconds;
        state_.SetIterationTime(seconds);
    }

    // Sets the counters ns_per_record, baseline_ns_per_record and ratio.
    void report(std::size_t records);

private:
    template <class Code> static double secondsOf(Code& code) {
        const auto start = std::chrono::steady_clock::now();
        code();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    benchmark::State& state_;
    double measuredSeconds_ = 0;
    double baselineSeconds_ = 0;
    long turns_ = 0;
};

} // namespace tmb::bench
