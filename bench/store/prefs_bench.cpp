// What the preferences store costs the frame: reads are hash lookups; every
// change is one SQLite commit (write-ahead log, no fsync) on a real file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/prefs_store.h"

namespace pursuit {
namespace {

// Each benchmark declares its directory before the store, so the store is destroyed first and its
// files are deleted only afterwards.
struct TempDir {
  TempDir() {
    // mkdtemp writes the final name over the six X's in place, so it needs a writable string; if
    // it fails, path is left empty.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pursuit-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Leaves 17 keys, two for each of eight indices plus one string of 40000 characters.
void FillGameKeys(PrefsStore& s) {
  for (int i = 0; i < 8; ++i) {
    s.SetFloat(std::to_string(i) + "highscore", 30.f + i);
    s.SetInt(std::to_string(i) + "lastRank", 999999);
  }
  s.SetString("MySaves", std::string(40000, 'Q'));
}

void BM_GetInt(benchmark::State& state) {
  TempDir dir;
  PrefsStore s(dir.path);
  FillGameKeys(s);
  s.SetInt("SnowmanCount", 3);
  for (auto _ : state) benchmark::DoNotOptimize(s.GetInt("SnowmanCount"));
}
BENCHMARK(BM_GetInt);

void BM_SetIntChanged(benchmark::State& state) {
  TempDir dir;
  PrefsStore s(dir.path);
  FillGameKeys(s);
  int32_t n = 0;
  // Counting up makes every write differ from the one before.
  for (auto _ : state) s.SetInt("SnowmanCount", ++n);
}
BENCHMARK(BM_SetIntChanged);

void BM_SetIntUnchanged(benchmark::State& state) {
  TempDir dir;
  PrefsStore s(dir.path);
  // Stored before timing starts, so even the first timed write repeats the value.
  s.SetInt("VideoFX", 1);
  for (auto _ : state) s.SetInt("VideoFX", 1);
}
BENCHMARK(BM_SetIntUnchanged);

void BM_SetRecord40k(benchmark::State& state) {
  TempDir dir;
  PrefsStore s(dir.path);
  std::string a(40000, 'A'), b(40000, 'B');
  bool flip = false;
  // The flip comes before the choice, so writes go a, b, a and never repeat the last value.
  for (auto _ : state) s.SetString("TableData", (flip = !flip) ? a : b);
}
BENCHMARK(BM_SetRecord40k);

void BM_SetIntMemoryOnly(benchmark::State& state) {
  PrefsStore s;
  int32_t n = 0;
  for (auto _ : state) s.SetInt("SnowmanCount", ++n);
}
BENCHMARK(BM_SetIntMemoryOnly);

// A game over writes a couple of dozen keys and then the app may flush.
void BM_SaveAfterGameOver(benchmark::State& state) {
  TempDir dir;
  PrefsStore s(dir.path);
  FillGameKeys(s);
  float t = 0.f;
  for (auto _ : state) {
    // t carries on across iterations: the keys get 1 to 24, then 25 to 48.
    for (int i = 0; i < 24; ++i) s.SetFloat("k" + std::to_string(i), t += 1.f);
    s.Save();
  }
}
BENCHMARK(BM_SaveAfterGameOver)->Unit(benchmark::kMillisecond);

void BM_OpenStore(benchmark::State& state) {
  TempDir dir;
  {
    // The inner scope destroys this store before the loop, which then reopens a directory already
    // holding 77 keys. Each timed pass includes the destructor.
    PrefsStore s(dir.path);
    FillGameKeys(s);
    for (int i = 0; i < 60; ++i) s.SetInt("key" + std::to_string(i), i);
  }
  for (auto _ : state) {
    PrefsStore s(dir.path);
    benchmark::DoNotOptimize(s.size());
  }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pursuit
