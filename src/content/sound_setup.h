#pragma once
// Gives the sound manager its clips: generated effects and music, and the
// announcer's powerup names.
namespace pursuit {
class SoundManager;
namespace content {

void SetUpSounds(SoundManager& sound);

}  // namespace content
}  // namespace pursuit
