#pragma once
// What the stage set pieces share: who entered a trigger (a car's body, not the
// part of it that touched), whether that is the player's car, and the small
// calls into the run every piece makes — solve its tile's special, unlock a car
// with its banner, count a stored total, show a pooled effect.
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "progress/pref_keys.h"

namespace pursuit {

class StagePopulate;

namespace setpieces {

// How long an unlock banner shows.
inline constexpr float kBannerSeconds = 1.4f;

GameObject& Who(Collider& other);
bool IsPlayerCar(Collider& other);
// The tile the piece stands on, if any.
StagePopulate* TileOf(const GameObject& piece);
void SolveTile(StagePopulate* tile);
// Unlocks a locked car and shows "<NAME> UNLOCKED"; false when it was open already
// or there is no progression manager.
bool UnlockWithBanner(const std::string& carName);
// Adds to one of the stored lifetime totals the unlock challenges read.
void AddToStoredCount(const PrefKey& key, int amount);
// Writes the stored count's key now if it is missing (as 0), so that the first
// count in the middle of a run changes a value instead of adding a key.
void KeepStoredCount(const PrefKey& key);
void Pooled(std::string_view pool, Vec3 at);
// The secret achievement line of the development log, and the report.
void SecretAchievement(const std::string& id);

}  // namespace setpieces
}  // namespace pursuit
