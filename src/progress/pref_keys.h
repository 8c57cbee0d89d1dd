#pragma once
// Every key the game keeps in the preferences store, in one table: its name,
// the type of value stored under it, the value a read gets while the key is
// absent, and what it means. Code passes these constants to Prefs and PrefsX
// (a PrefKey reads as its name), never a written-out name, so a key is spelled
// once. A family of keys holds one key per stage: the stage's key or index
// after the name ("BestTime_mall", "BestItemCount2") or its index before it
// ("3highscore").
#include <array>
#include <string>
#include <string_view>

#include "engine/store/prefs_value.h"

namespace pursuit {

struct PrefKey {
  std::string_view name;
  PrefType type;                  // as stored; PrefsX keeps a bool as the int 1 or 0
  std::string_view defaultValue;  // what a read of the absent key answers, as text
  enum Family { single, stageAfter, stageBefore } family = single;

  constexpr operator std::string_view() const { return name; }
  // The stored key of a family for one stage: "BestTime_" + "mall", "3" + "highscore".
  std::string For(std::string_view stage) const {
    return family == stageBefore ? std::string(stage).append(name)
                                 : std::string(name).append(stage);
  }
};

namespace pref {

// --- records and progress ----------------------------------------------------------------
// The car directory as Base64 SaveData: the copy exchanged with the cloud save.
inline constexpr PrefKey kMySaves{"MySaves", PrefType::String, ""};
// The selected stage, 0 … 7.
inline constexpr PrefKey kStageIndex{"StageIndex", PrefType::Int, "0"};
// The car unlocked last, or "STAGE": shown off when the game scene next opens.
inline constexpr PrefKey kUnlockedSomething{"UnlockedSomething", PrefType::String, ""};
// The stage to open after a stage unlock; its presence picks the stage notice.
inline constexpr PrefKey kUnlockedStage{"UnlockedStage", PrefType::Int, "0"};
// Best survival time in seconds, any stage.
inline constexpr PrefKey kBestTime{"BestTime", PrefType::Float, "0"};
// Best survival time on one stage; the suffix is the stage's key ("mall" …).
inline constexpr PrefKey kBestTimeOnStage{"BestTime_", PrefType::Float, "0", PrefKey::stageAfter};
// The best time as a clock text, set once at first boot.
inline constexpr PrefKey kStrBestTime{"strBestTime", PrefType::String, ""};
// Longest distance from the start point (metres), any stage.
inline constexpr PrefKey kBestDist{"BestDist", PrefType::Float, "0"};
// Most pursuers wrecked in one run, any stage.
inline constexpr PrefKey kBestCrashCount{"BestCrashCount", PrefType::Int, "0"};
// Most powerups picked in one run, any stage.
inline constexpr PrefKey kBestItemCount{"BestItemCount", PrefType::Int, "0"};
// Most powerups picked in one run on one stage; the suffix is the stage index.
inline constexpr PrefKey kBestItemCountOnStage{"BestItemCount", PrefType::Int, "0",
                                               PrefKey::stageAfter};
// The game's version of a stage's best time that older builds kept under the
// stage's old name; read once into the stage highscores, never written.
inline constexpr PrefKey kBestTimeParking{"BestTime_parking", PrefType::Float, "0"};
// The score table as Base64 TableData, and a damaged text set aside there.
inline constexpr PrefKey kTableData{"TableData", PrefType::String, ""};
inline constexpr PrefKey kDamagedTableData{"TableData.damaged", PrefType::String, ""};
// The trophies found, as Base64 TrophyData; a text that no longer decodes is set
// aside under the second key, so the next find does not overwrite the only copy
// of the player's collection.
inline constexpr PrefKey kTrophyData{"TrophyData", PrefType::String, ""};
inline constexpr PrefKey kDamagedTrophyData{"TrophyData.damaged", PrefType::String, ""};
// The star count at which the next stage opens, and the total, taken at run start.
inline constexpr PrefKey kNextLockedStage{"NextLockedStage", PrefType::Int, "0"};
inline constexpr PrefKey kPreviousStarCount{"PreviousStarCount", PrefType::Int, "0"};
// A stage's highscore (seconds), last leaderboard rank and the car that set it;
// the stage index comes first ("3highscore").
inline constexpr PrefKey kHighscore{"highscore", PrefType::Float, "0", PrefKey::stageBefore};
inline constexpr PrefKey kLastRank{"lastRank", PrefType::Int, "0", PrefKey::stageBefore};
inline constexpr PrefKey kHighscoreCar{"highscoreCar", PrefType::String, "", PrefKey::stageBefore};
// The weekly best (seconds) and rank, the stage played last, games finished and
// zombies destroyed, over all stages.
inline constexpr PrefKey kWeeklyHighscore{"weeklyHighscore", PrefType::Float, "0"};
inline constexpr PrefKey kWeeklyRank{"weeklyRank", PrefType::Int, "0"};
inline constexpr PrefKey kLastPlayedStage{"lastPlayedStage", PrefType::Int, "0"};
inline constexpr PrefKey kGamesPlayed{"gamesPlayed", PrefType::Int, "0"};
inline constexpr PrefKey kZombieKillCount{"ZombieKillCount", PrefType::Int, "0"};
// Lifetime counters the unlock challenges read: medkits collected, missiles
// launched from the silos, rocket houses launched, warp zones won.
inline constexpr PrefKey kMedkitsFound{"MedkitsFound", PrefType::Int, "0"};
inline constexpr PrefKey kMissilesLaunched{"MissilesLaunched", PrefType::Int, "0"};
inline constexpr PrefKey kRocketHouseCount{"RocketHouseCount", PrefType::Int, "0"};
inline constexpr PrefKey kWarpZoneWins{"WarpZoneWins", PrefType::Int, "0"};
// Best round reached on the rounds stage.
inline constexpr PrefKey kHighestRound{"HighestRound", PrefType::Int, "0"};
// Snowmen destroyed, all runs.
inline constexpr PrefKey kSnowmanCount{"SnowmanCount", PrefType::Int, "0"};
// The rank text of the game-over screen; "..." while it is fetched.
inline constexpr PrefKey kRecentRank{"recent_rank", PrefType::String, ""};

// --- flow between scenes and launches -------------------------------------------------------
// 1 after a run ended: the next game scene starts a run at once. Deleted on the
// way back to the title, on a scene change and at boot.
inline constexpr PrefKey kFirstBootDone{"FirstBootDone", PrefType::Int, "0"};
// 1: open the car panel when the game scene next starts.
inline constexpr PrefKey kCarsMenu{"CarsMenu", PrefType::Int, "0"};
// The scene the loading scene goes on to.
inline constexpr PrefKey kNextLevel{"NextLevel", PrefType::String, ""};
// The automatic leaderboard sync ran in this launch; deleted at every boot.
inline constexpr PrefKey kScoreAutoSyncDone{"ScoreAutoSyncDone", PrefType::Int, "0"};
// Launches counted up to 999; 999 after rating, 0 when the player declines.
inline constexpr PrefKey kBootCount{"BootCount", PrefType::Int, "0"};
// 1 after the player chose to rate.
inline constexpr PrefKey kRatingDone{"RatingDone", PrefType::Int, "0"};
// 1 after the player accepted the agreement.
inline constexpr PrefKey kAgreementDone{"AgreementDone", PrefType::Int, "0"};
// 1: the unlock popup was dismissed (PrefsX bool); nothing reads it.
inline constexpr PrefKey kPopupDismiss{"PopupDismiss", PrefType::Int, "0"};
// 1 after the reward panel opened; deleted at the next run start.
inline constexpr PrefKey kUseReward{"UseReward", PrefType::Int, "0"};
// Powerups fired, counted up to 5: the powerup guide and its slow motion come
// with a pick while it is at most 1.
inline constexpr PrefKey kTutorialCount{"TutorialCount", PrefType::Int, "0"};

// --- settings ----------------------------------------------------------------------------------
// 1: video effects on (PrefsX bool); set at first boot when absent.
inline constexpr PrefKey kVideoFX{"VideoFX", PrefType::Int, "0"};
// Volume step indices; while absent the sound manager's own defaults apply.
inline constexpr PrefKey kMusicVolStep{"MusicVolStep", PrefType::Int, "0"};
inline constexpr PrefKey kSfxVolStep{"SfxVolStep", PrefType::Int, "0"};
// The capped render resolution, "WxH", written at boot.
inline constexpr PrefKey kCurrentResolution{"CurrentResolution", PrefType::String, ""};
// The player's controls as bindings text (engine/input/bindings_text.h); while
// absent the built-in bindings apply.
inline constexpr PrefKey kInputBindings{"InputBindings", PrefType::String, ""};

// --- the games service ------------------------------------------------------------------------
// The device's sign-in to a games server: a random id and secret made once
// (services/client/device_credentials.h). Never shown or logged.
inline constexpr PrefKey kGamesDeviceId{"GamesDeviceId", PrefType::String, ""};
inline constexpr PrefKey kGamesDeviceSecret{"GamesDeviceSecret", PrefType::String, ""};
// The games server chosen with --games-server, remembered for later launches;
// absent: the embedded backend.
inline constexpr PrefKey kGamesServer{"GamesServer", PrefType::String, ""};
// The car directory (Base64 SaveData) that a cloud download replaced, kept until
// the player restores it or the next download.
inline constexpr PrefKey kCloudBackup{"CloudBackup", PrefType::String, ""};

// --- advertising ---------------------------------------------------------------------------
// Alternates 0/1 at every game-scene start.
inline constexpr PrefKey kAdType{"adType", PrefType::Int, "0"};
// Runs since the last interstitial advert.
inline constexpr PrefKey kMainosCounter{"mainosCounter", PrefType::Int, "0"};

// The table itself.
inline constexpr std::array kAll{
    kMySaves,
    kStageIndex,
    kUnlockedSomething,
    kUnlockedStage,
    kBestTime,
    kBestTimeOnStage,
    kStrBestTime,
    kBestDist,
    kBestCrashCount,
    kBestItemCount,
    kBestItemCountOnStage,
    kHighestRound,
    kSnowmanCount,
    kRecentRank,
    kFirstBootDone,
    kCarsMenu,
    kNextLevel,
    kScoreAutoSyncDone,
    kBootCount,
    kRatingDone,
    kAgreementDone,
    kPopupDismiss,
    kUseReward,
    kTutorialCount,
    kVideoFX,
    kMusicVolStep,
    kSfxVolStep,
    kCurrentResolution,
    kInputBindings,
    kGamesDeviceId,
    kGamesDeviceSecret,
    kGamesServer,
    kCloudBackup,
    kAdType,
    kMainosCounter,
    kBestTimeParking,
    kTableData,
    kDamagedTableData,
    kTrophyData,
    kDamagedTrophyData,
    kNextLockedStage,
    kPreviousStarCount,
    kHighscore,
    kLastRank,
    kHighscoreCar,
    kWeeklyHighscore,
    kWeeklyRank,
    kLastPlayedStage,
    kGamesPlayed,
    kZombieKillCount,
    kMedkitsFound,
    kMissilesLaunched,
    kRocketHouseCount,
    kWarpZoneWins,
};

}  // namespace pref
}  // namespace pursuit
