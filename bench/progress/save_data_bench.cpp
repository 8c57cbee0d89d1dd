// Writing and reading the 63-car save record, as every save and start does.
#include <benchmark/benchmark.h>

#include "progress/general_manager.h"
#include "progress/save_records.h"

namespace pursuit {
namespace {

// Gives every car different values, so the encoded record isn't the same numbers over and over.
SaveData FullDirectory() {
  GeneralManager scratch;
  scratch.CreateCarDataDictionary();
  int i = 0;
  scratch.cars->ForEach([&](const std::string&, CarData& car) {
    car.games = i * 7;
    car.timeRecord = 12.5f + static_cast<float>(i);
    // The increment sits in the last assignment, so all three fields use the same index: the third
    // car gets 14 games, a 14.5 record and 2000 on the odometer.
    car.odometer = 1000 * i++;
  });
  return SaveData{*scratch.cars, 5};
}

void BM_EncodeSaveData(benchmark::State& state) {
  const SaveData data = FullDirectory();
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = EncodeSaveData(data);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeSaveData)->Unit(benchmark::kMicrosecond);

void BM_DecodeSaveData(benchmark::State& state) {
  // Encoded once before the loop, so only decoding is timed.
  const auto bytes = EncodeSaveData(FullDirectory());
  for (auto _ : state) {
    auto back = DecodeSaveData(bytes);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_DecodeSaveData)->Unit(benchmark::kMicrosecond);

void BM_Base64RoundTrip(benchmark::State& state) {
  const SaveData data = FullDirectory();
  for (auto _ : state) {
    // Each iteration times both directions, text form included; only building the data stays
    // outside.
    auto back = DecodeSaveDataText(EncodeSaveDataText(data));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_Base64RoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pursuit
