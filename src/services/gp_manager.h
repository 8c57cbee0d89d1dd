#pragma once
// The game's one door to the games service: sign-in of the local player, one
// leaderboard per stage, achievements, the last rank per stage, the download of the
// player's leaderboard times into the local highscores, and the cloud save of the
// car directory (gp_manager_cloud.cpp). Lives from the boot scene to the end of the
// application; every other part talks to the service only through it.
//
// The service itself is the world's GamesServiceSystem; its answers arrive in the
// frame's poll, on the main thread. Without a service (a test world, a database that
// would not open) the player is simply not signed in and every call does nothing.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "services/backend/games_types.h"
#include "services/client/games_service.h"

namespace pursuit {

class GamesScreens;
class GamesServiceSystem;

class GPManager : public Cloneable<GPManager> {
 public:
  static GPManager* Instance();

  // The saved-game slot of the car directory, and the description each write sets.
  static constexpr const char* m_saveName = "cars";
  static constexpr const char* kSaveDescription = "TuvimoSaveGame";

  GPManager();
  GPManager(const GPManager& other);
  ~GPManager() override;

  // --- state ------------------------------------------------------------------------
  std::vector<std::string> koodit;  // leaderboard ids in stage order
  games::LeaderboardQuery lbMall, lbWinter, lbWoods, lbDesert, lbCarShop, lbRuins, lbFuture,
      lbRounds;
  games::LeaderboardQuery leaderboardi;  // the latest rank request
  bool busy = false;                     // a score report is in flight
  bool mWaitingForAuth = false;
  std::vector<games::AchievementState> loadedAchievements;
  bool scoreLoaderBusy = false;
  bool scoreLoaderStopped = false;
  RoutineId myScoreLoader;
  std::string syncPhase = "Syncing...";
  std::string syncText = "...";
  std::string rawScoreList;
  std::string rawScoreUnformattedList;
  std::string rankStr = "N/A";
  // How the client was last configured (sign-in with or without saved games).
  bool savedGamesEnabled = false;
  bool diagnosticLog = false;
  bool activeService = false;

  // --- sign-in ----------------------------------------------------------------------
  bool IsUserAuthenticated() const;
  void LoginVanhaTapa();
  void LoginVanhaTapaIlmanSavedii();
  void Authenticate();
  // The signed-in player's name; empty when not signed in.
  std::string UserName() const;

  // --- leaderboards and achievements --------------------------------------------------
  void ReportScore(int levelID, int64_t score);
  void LoadRank(int levelID);
  void UnlockAchievement(std::string_view id);
  void ReportAchievementProgress(const std::string& id, float percent);
  void LoadAchievements();
  // The query object of a stage (lbMall ... lbRounds); null outside 0 ... 7.
  games::LeaderboardQuery* stageQuery(int levelID);

  // --- the service's screens -----------------------------------------------------------
  void GPShowLeaderboardUI();
  void GPShowLevelLeaderboardUI();
  void ShowAchievementUI();

  // --- the score download ---------------------------------------------------------------
  void StartScoreLoader();
  void StopScoreLoader();
  Routine MyScoreLoader();
  // Reports every stage whose local highscore beats `boardMs` (the player's entry per
  // stage in ms, -1 for none, kAskTheBoard to load it first), so a time set offline or
  // lost in flight reaches the board.
  static constexpr int64_t kAskTheBoard = -2;
  void ReportBetterLocalTimes(const std::array<int64_t, 8>& boardMs);

  // --- the cloud save (gp_manager_cloud.cpp) ---------------------------------------------
  bool m_saving = false;
  // A line for the player about the last exchange ("UPLOADED", "NOTHING TO UPLOAD").
  std::string cloudStatus;
  void showUI();
  void ShowSaveSystemUI();
  void LoadFromCloud();
  void SaveToCloud();
  std::string ToBytes() const;
  static std::string FromBytes(const std::string& bytes);
  void MergeWith(const std::string& text);
  // The saved-game selection screen's choices.
  void LoadFromCloud(const std::string& slotName);
  void DeleteSave(const games::SlotMetadata& slot);
  bool HasBackup() const;
  void RestoreBackup();
  // Seconds played over every car of a directory's stored text; -1 when it does not
  // decode. The longest play time wins a conflict between two writes of the slot.
  static double PlayTime(const std::string& saveText);

  void Awake() override;
  void Start() override;

  // The world's service, or null.
  static GamesServiceSystem* service();

 private:
  // Callbacks run only while this manager still exists.
  template <class T, class F>
  games::Callback<T> Guarded(F&& f);
  // Sign-in done (or the player was signed in from the start): the achievement list
  // and the times the boards are missing.
  void OnSignedIn();
  void OnSlotOpened(const games::Result<games::SlotData>& opened, const std::string& slotName);
  void ProcessReadData(const std::optional<std::string>& data);
  void CommitUpload(const std::string& slotName, int64_t revision, const std::string& payload,
                    bool retried);
  GamesScreens* screens();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T, class F>
games::Callback<T> GPManager::Guarded(F&& f) {
  return [alive = std::weak_ptr<bool>(alive_), f = std::forward<F>(f)](const games::Result<T>& r) {
    if (!alive.expired()) f(r);
  };
}

}  // namespace pursuit
