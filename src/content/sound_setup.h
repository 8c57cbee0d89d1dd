#pragma once
// Gives the sound manager its clips: generated effects and music, and the
// announcer's powerup names.
//
// Making them takes far longer than the rest of the start-up (the four music
// loops above all), so the game makes them on a worker thread, the boot scenes'
// sounds first, and puts each into the manager's slots between frames once it
// is made. Until then an effect asked for plays nothing, and a music channel
// told to play a song that is not made yet plays silence and starts the song
// as soon as it is there. Nothing is made until the world's sounds are wanted
// (AudioSystem::soundsWanted: a device hears them, or a test or tool asked), so
// a headless run without a sound device makes none: its slots stay silent,
// which changes nothing in play. Made sounds are kept in the world's cache folder.
namespace pursuit {
class SoundManager;
namespace content {

enum class SoundLoading {
  WhenWanted,  // on the worker, from the first frame the sounds are wanted
  Now,         // made before SetUpSounds returns (tests and tools)
};

void SetUpSounds(SoundManager& sound, SoundLoading loading = SoundLoading::Now);

// Blocks until every sound being made in the background is made and in its
// slot; at once when none is (tests and tools that need the whole bank).
void WaitForSounds(SoundManager& sound);

}  // namespace content
}  // namespace pursuit
