// The SDL audio device opens, is fed from the main thread, and closes, on SDL's
// dummy driver; and a machine without audio keeps running silent.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/sdl_audio.h"

namespace pursuit {
namespace {

struct DriverScope {
  explicit DriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~DriverScope() { unsetenv("SDL_AUDIODRIVER"); }
};

ClipPtr Tone() { return AudioClip::Create("tone", 1, std::vector<float>(44100 * 4, 0.25f)); }

TEST(SdlAudioDevice, OpensPumpsAndClosesOnTheDummyDriver) {
  DriverScope driver("dummy");
  World world;
  auto& audio = world.AddSystem<AudioSystem>(world);
  auto& source = world.CreateObject("music").AddComponent<AudioSource>();
  source.clip = Tone();
  source.loop = true;
  source.Play();

  SdlAudioDevice device;
  ASSERT_TRUE(device.Open(audio)) << SDL_GetError();
  EXPECT_TRUE(device.isOpen());
  EXPECT_TRUE(audio.deviceAttached());
  // Opening queues the first 80 ms at once.
  EXPECT_EQ(audio.framesMixed(), SdlAudioDevice::kTargetFrames);
  EXPECT_LE(device.queuedFrames(), SdlAudioDevice::kTargetFrames);

  // A quarter of a second of frames: the device drains the queue in real time
  // and each pump tops it up, never past the target.
  const uint64_t start = SDL_GetTicks64();
  while (SDL_GetTicks64() - start < 250) {
    world.Frame(1.0 / 60.0);  // the null output stays out of it while a device is open
    device.Pump();
    EXPECT_LE(device.queuedFrames(), SdlAudioDevice::kTargetFrames);
    SDL_Delay(16);
  }
  EXPECT_GT(audio.framesMixed(), 2u * SdlAudioDevice::kTargetFrames);
  EXPECT_GT(source.time(), 0.1f);

  device.Close();
  EXPECT_FALSE(device.isOpen());
  EXPECT_FALSE(audio.deviceAttached());
  device.Close();  // twice is fine
  device.Pump();   // and so is pumping a closed device
}

TEST(SdlAudioDevice, NoAudioDeviceMeansALogLineAndSilence) {
  DriverScope driver("no-such-driver");
  World world;
  auto& audio = world.AddSystem<AudioSystem>(world);
  auto& source = world.CreateObject("siren").AddComponent<AudioSource>();
  source.clip = Tone();
  source.Play();
  std::vector<std::string> lines;
  log::SetSink([&](std::string_view channel, std::string_view line) {
    if (channel == "platform") lines.emplace_back(line);
  });
  SdlAudioDevice device;
  EXPECT_FALSE(device.Open(audio));
  log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
  EXPECT_FALSE(device.isOpen());
  device.Pump();
  // The game carries on: the null output keeps the sounds moving.
  EXPECT_FALSE(audio.deviceAttached());
  world.Frame(0.1);
  EXPECT_NEAR(source.time(), 0.1f, 1e-3f);
}

}  // namespace
}  // namespace pursuit
