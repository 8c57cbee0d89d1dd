// What the audio costs: building every generated sound at start-up, and mixing a
// busy chase (sirens, engines, effects, music) for one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth/sound_bank.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

void BM_BuildAllSounds(benchmark::State& state) {
  // The bank is created inside the loop so that each iteration builds into an empty one; its
  // construction and destruction are therefore timed too.
  for (auto _ : state) {
    SoundBank bank;
    bank.BuildAll();
    benchmark::DoNotOptimize(bank.size());
  }
}
BENCHMARK(BM_BuildAllSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The benchmark argument is an index into SoundRecipes(), and the label puts the recipe's name
// beside its time.
void BM_BuildOneSound(benchmark::State& state) {
  const SoundRecipe& recipe = SoundRecipes()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::string(recipe.name));
  for (auto _ : state) benchmark::DoNotOptimize(recipe.build());
}
// DenseRange includes both ends, hence the size minus one.
BENCHMARK(BM_BuildOneSound)
    ->DenseRange(0, static_cast<int>(SoundRecipes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_MixFrame(benchmark::State& state) {
  World world;
  auto& audio = world.AddSystem<AudioSystem>(world);
  SoundBank bank;
  for (auto name : {sounds::kSirenWail, sounds::kEngineHum, sounds::kMusicChase, sounds::kCoin})
    bank.Build(name);
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    auto& s = world.CreateObject("car").AddComponent<AudioSource>();
    s.clip = bank.Find(i % 2 ? sounds::kSirenWail : sounds::kEngineHum);
    s.loop = true;
    // Each voice gets its own pitch: with 80 voices they run from 0.8 to 1.59.
    s.pitch = 0.8f + 0.01f * i;
    s.spatialBlend = 1.f;
    s.Play();
  }
  // The music comes on top of the voices, so Arg(8) has nine sources playing.
  auto& music = world.CreateObject("music").AddComponent<AudioSource>();
  music.clip = bank.Find(sounds::kMusicChase);
  music.loop = true;
  music.Play();
  // Two floats for each of the 735 frames mixed per call, 1470 in all.
  std::vector<float> out(735 * 2);
  for (auto _ : state) {
    audio.Mix(out.data(), 735);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixFrame)->Arg(8)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pursuit
