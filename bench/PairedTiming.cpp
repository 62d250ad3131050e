/*
 * Sets the sizes for paired benchmarks and turns PairedTiming's summed seconds into counters.
 */
#include "PairedTiming.h"

namespace tmb::bench {

void atCheatFileSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void PairedTiming::report(std::size_t records) {
    // Nanoseconds per record for each summed second: 0.5 s over 10 turns of 100,000 records gives
    // 500.
    const double perRecord = 1e9 / (static_cast<double>(turns_) * static_cast<double>(records));
    state_.counters["records"] = static_cast<double>(records);
    state_.counters["ns_per_record"] = measuredSeconds_ * perRecord;
    state_.counters["baseline_ns_per_record"] = baselineSeconds_ * perRecord;
    state_.counters["ratio"] = measuredSeconds_ / baselineSeconds_;
}

} // namespace tmb::bench
