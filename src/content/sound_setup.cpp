#include "content/sound_setup.h"

#include <array>
#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "content/announcer_voice.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_loader.h"
#include "engine/audio/synth/sound_bank.h"
#include "engine/audio/synth/sound_cache.h"
#include "engine/core/cache_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit::content {
namespace {

// The order the sounds are made in: what the boot scenes and the title play
// first, then the sounds of a run, the announcer and the run's music.
constexpr std::array kFirstSounds{sounds::kMenuClick, sounds::kMusicMenu};
constexpr std::array kRunSounds{
    sounds::kCoin, sounds::kZap,          sounds::kExplosion,    sounds::kHonk,
    sounds::kJump, sounds::kTrophyPicked, sounds::kTrophyReveal, sounds::kSpecialLocation};
constexpr std::array kRunMusic{sounds::kMusicChase, sounds::kMusicRetro, sounds::kMusicDark};

constexpr std::string_view kAnnouncerPrefix = "announcer:";
constexpr std::string_view kAnnouncerCue = "announcer-cue";

// What a music slot holds until its song is made: a short silent loop, so that
// a channel told to play it is playing (and can be paused or stopped) and the
// song takes its place when it comes.
ClipPtr SilentStandIn(std::string_view name) {
  return AudioClip::Create(std::string(name), 2,
                           std::vector<float>(AudioClip::kSampleRate / 4 * 2, 0.f));
}

// Puts a made clip into the slot it is for.
void PutInSlot(SoundManager& sound, bool& spokenCue, const std::string& name, const ClipPtr& clip) {
  ClipPtr* slot = nullptr;
  if (name == sounds::kMenuClick) slot = &sound.menuClick;
  if (name == sounds::kExplosion) slot = &sound.explosion;
  if (name == sounds::kHonk) slot = &sound.honk;
  if (name == sounds::kZap) slot = &sound.zap;
  if (name == sounds::kTrophyPicked) slot = &sound.trophyPicked;
  if (name == sounds::kTrophyReveal) slot = &sound.trophyReveal;
  if (name == sounds::kJump) slot = &sound.jump;
  if (name == sounds::kCoin) slot = &sound.coin;
  if (name == sounds::kMusicMenu) slot = &sound.menuMusic;
  for (size_t i = 0; i < kRunMusic.size(); ++i) {
    if (name == kRunMusic[i] && i < sound.musicTrack.size()) slot = &sound.musicTrack[i];
  }
  // The spoken cue for a special location wins over the generated chime,
  // whichever is made first; without a spoken cue the chime stays.
  if (name == sounds::kSpecialLocation && !spokenCue) slot = &sound.specialLocation;
  if (name == kAnnouncerCue && clip) {
    spokenCue = true;
    slot = &sound.specialLocation;
  }
  if (name.starts_with(kAnnouncerPrefix)) {
    const size_t i = std::stoul(name.substr(kAnnouncerPrefix.size()));
    if (i < sound.itemAudio.size()) slot = &sound.itemAudio[i];
  }
  if (!slot) return;
  const ClipPtr before = std::exchange(*slot, clip);
  // A channel told to play the stand-in plays the song now.
  for (Ref<AudioSource>* channel : {&sound.musicSource, &sound.ambientSource}) {
    if (*channel) (*channel)->ReplaceClip(before, clip);
  }
}

std::vector<ClipLoader::Job> SoundJobs(const FileCache& cache, std::string announcerFolder) {
  std::vector<ClipLoader::Job> jobs;
  auto synth = [&](std::string_view name) {
    jobs.push_back({std::string(name), [name, cache](const ClipLoader::Hand& hand) {
                      if (const SoundRecipe* r = FindRecipe(name))
                        hand(std::string(name), BuildCached(*r, cache));
                    }});
  };
  for (auto name : kFirstSounds) synth(name);
  for (auto name : kRunSounds) synth(name);
  jobs.push_back({"announcer", [folder = std::move(announcerFolder)](const ClipLoader::Hand& hand) {
                    AnnouncerVoice voice = LoadAnnouncer(folder);
                    for (size_t i = 0; i < voice.items.size(); ++i)
                      hand(std::string(kAnnouncerPrefix) + std::to_string(i), voice.items[i]);
                    hand(std::string(kAnnouncerCue), voice.specialLocation);
                  }});
  for (auto name : kRunMusic) synth(name);
  return jobs;
}

FileCache CacheOf(World& world) {
  const CacheSystem* caches = world.system<CacheSystem>();
  return caches ? caches->cache() : FileCache();
}

// Rides on the sound manager's object: starts the worker once the sounds are
// wanted and puts what it made into the manager's slots in each frame's updates.
class SoundFeed : public Cloneable<SoundFeed> {
 public:
  std::shared_ptr<ClipLoader> loader;
  bool started = false;
  bool spokenCue = false;

  void StartMaking() {
    started = true;
    loader = std::make_shared<ClipLoader>(SoundJobs(CacheOf(world()), AnnouncerFolder()));
  }
  void Update() override {
    if (!started) {
      const AudioSystem* audio = world().system<AudioSystem>();
      if (!audio || !audio->soundsWanted()) return;
      StartMaking();
    }
    Deliver();
  }
  void Deliver() {
    if (!loader) return;
    SoundManager* sound = gameObject().GetComponent<SoundManager>();
    if (!sound) return;
    loader->TakeFinished([&](const std::string& name, const ClipPtr& clip) {
      PutInSlot(*sound, spokenCue, name, clip);
    });
    if (loader->finished()) loader.reset();  // the worker is done: join it now
  }
};

}  // namespace

void SetUpSounds(SoundManager& sound, SoundLoading loading) {
  // Every slot exists from the start, so that the manager picks its first track
  // and indexes the announcer the same way whether or not the sounds are made.
  sound.musicTrack.clear();
  for (auto name : kRunMusic) sound.musicTrack.push_back(SilentStandIn(name));
  sound.menuMusic = SilentStandIn(sounds::kMusicMenu);
  sound.itemAudio.assign(AnnouncerFiles().size(), nullptr);
  // Four volume steps in the options menu: off, low, half, full.
  sound.volSteps = {0.f, 0.3f, 0.6f, 1.f};
  sound.defaultMusicVolume = 3;
  sound.defaultSfxVolume = 3;
  sound.setMusicVolume = 3;
  sound.setSfxVolume = 3;
  auto& feed = sound.gameObject().AddComponent<SoundFeed>();
  if (loading == SoundLoading::Now) {
    feed.StartMaking();
    WaitForSounds(sound);
  }
}

void WaitForSounds(SoundManager& sound) {
  SoundFeed* feed = sound.gameObject().GetComponent<SoundFeed>();
  if (!feed || !feed->loader) return;
  feed->loader->WaitAll();
  feed->Deliver();
}

}  // namespace pursuit::content
