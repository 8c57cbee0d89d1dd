/*
 * Turns the game's requests into calls on the world's games service and stores the answers in the
 * manager, the score manager and the preferences. Nearly every request first passes
 * IsUserAuthenticated, which needs both a Login call and a signed-in service. Sign-in leads to
 * OnSignedIn, which loads the achievements and sends local times the boards lack. An accepted
 * score report leads on to a rank request. Answers that use the manager go through Guarded, so one
 * that comes after its destruction is dropped.
 */
#include "services/gp_manager.h"

#include "content/games_screens_ui.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "progress/pref_keys.h"
#include "progress/score_manager.h"
#include "services/games_screens.h"
#include "services/games_service_system.h"
#include "services/gp_ids.h"

namespace pursuit {

namespace {

// The member queries in stageQuery and the eight-entry arrays of board times must grow together
// with kLeaderboards.
constexpr int kStages = static_cast<int>(gp::kLeaderboards.size());

// Checked before a stage number is cast to size_t, where a negative one would become a huge index.
bool ValidStage(int levelID) { return levelID >= 0 && levelID < kStages; }

games::LeaderboardQuery Query(const std::string& id, games::UserScope scope, games::PageKind kind) {
  games::LeaderboardQuery q;
  q.leaderboardId = id;
  q.scope = scope;
  q.kind = kind;
  // The answers are read only for the player's own entry, so one row is enough.
  q.limit = 1;
  return q;
}

}  // namespace

GPManager* GPManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<GPManager>() : nullptr;
}

GPManager::GPManager() = default;

// A copy is a manager of its own: its callbacks answer to it alone.
GPManager::GPManager(const GPManager& other)
    : Cloneable<GPManager>(other),
      koodit(other.koodit),
      syncPhase(other.syncPhase),
      syncText(other.syncText),
      rankStr(other.rankStr) {}

GPManager::~GPManager() = default;

GamesServiceSystem* GPManager::service() { return CurrentGamesService(); }

void GPManager::Awake() {
  // A second manager destroys its own object and stops here, leaving the first as the instance.
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  // Filled in Awake because Start already indexes it for the stage queries.
  koodit.assign(gp::kLeaderboards.begin(), gp::kLeaderboards.end());
  gameObject().DontDestroyOnLoad();
}

void GPManager::Start() {
  for (int i = 0; i < kStages; ++i) {
    *stageQuery(i) =
        Query(koodit[static_cast<size_t>(i)], games::UserScope::Global, games::PageKind::Me);
  }
  // Must come before the check below: until it sets activeService, IsUserAuthenticated is false
  // even with a signed-in service. If the player is already signed in, it sends no request, so no
  // callback would run OnSignedIn.
  LoginVanhaTapa();
  // The embedded backend's player is signed in from the start.
  if (IsUserAuthenticated() && !mWaitingForAuth) OnSignedIn();
}

games::LeaderboardQuery* GPManager::stageQuery(int levelID) {
  // The order must match kLeaderboards, since the stage number indexes both.
  games::LeaderboardQuery* all[] = {&lbMall,    &lbWinter, &lbWoods,  &lbDesert,
                                    &lbCarShop, &lbRuins,  &lbFuture, &lbRounds};
  return ValidStage(levelID) ? all[levelID] : nullptr;
}

// --- sign-in -----------------------------------------------------------------------------

bool GPManager::IsUserAuthenticated() const {
  GamesServiceSystem* s = service();
  return activeService && s && s->service().IsSignedIn();
}

std::string GPManager::UserName() const {
  GamesServiceSystem* s = service();
  // s is not null when the check passes, because IsUserAuthenticated looks up the same service.
  return IsUserAuthenticated() ? s->service().LocalPlayer().name : std::string();
}

void GPManager::LoginVanhaTapa() {
  savedGamesEnabled = true;
  diagnosticLog = true;
  activeService = true;
  if (!IsUserAuthenticated()) Authenticate();
}

void GPManager::LoginVanhaTapaIlmanSavedii() {
  // The only difference from LoginVanhaTapa: cloud loading, cloud saving and the save selection
  // screen refuse to run while this is false.
  savedGamesEnabled = false;
  diagnosticLog = true;
  activeService = true;
  if (!IsUserAuthenticated()) Authenticate();
}

void GPManager::Authenticate() {
  GamesServiceSystem* s = service();
  // Set before the request goes out; the answer clears it whether sign-in worked or failed, and so
  // does the branch without a service.
  mWaitingForAuth = true;
  log::Dev("Authenticating...");
  if (!s) {
    mWaitingForAuth = false;
    log::Platform("Authentication failed.");
    return;
  }
  s->service().SignIn(Guarded<games::PlayerInfo>([this](const games::Result<games::PlayerInfo>& r) {
    mWaitingForAuth = false;
    if (!r.ok()) {
      log::Platform("Authentication failed.");
      return;
    }
    log::Platform("Auth ok, username: {}", r.value.name);
    OnSignedIn();
  }));
}

void GPManager::OnSignedIn() {
  LoadAchievements();
  // Times set while offline, or whose report was lost, go to the boards now.
  std::array<int64_t, 8> unknown;
  // No board entry is known yet, so each stage with a local time asks the board before it reports.
  unknown.fill(kAskTheBoard);
  ReportBetterLocalTimes(unknown);
}

// --- scores and ranks ----------------------------------------------------------------------

void GPManager::ReportScore(int levelID, int64_t score) {
  if (!ValidStage(levelID)) {
    log::Dev("ReportScore error");
    return;
  }
  GamesServiceSystem* s = service();
  // One report at a time; the local records still hold a time that is dropped here.
  if (!IsUserAuthenticated() || busy) return;
  busy = true;
  games::ScoreReport report;
  report.leaderboardId = koodit[static_cast<size_t>(levelID)];
  report.score = score;
  // The id names the time on its stage: a repeat of the same time (a retry, or the
  // catch-up after sign-in) is stored once.
  report.runId = "stage" + std::to_string(levelID) + "-" + std::to_string(score) + "ms";
  s->service().ReportScore(report,
                           Guarded<games::ScoreReportResult>(
                               [this, levelID](const games::Result<games::ScoreReportResult>& r) {
                                 // Cleared before the result is looked at; if a failure left it
                                 // set, every later report would be dropped.
                                 busy = false;
                                 if (!r.ok()) {
                                   log::Dev("Failed to report score");
                                   return;
                                 }
                                 log::Dev("Reported score successfully");
                                 // Asked for only after the report succeeded, so the rank can take
                                 // the new time into account.
                                 LoadRank(levelID);
                               }));
}

void GPManager::LoadRank(int levelID) {
  if (!ValidStage(levelID) || !IsUserAuthenticated()) return;
  // Each request overwrites this member, so the answer takes its stage from the captured levelID
  // instead.
  leaderboardi =
      Query(koodit[static_cast<size_t>(levelID)], games::UserScope::Global, games::PageKind::Me);
  service()->service().LoadLeaderboard(
      leaderboardi, Guarded<games::LeaderboardPage>(
                        [this, levelID](const games::Result<games::LeaderboardPage>& r) {
                          if (!r.ok() || !r.value.me) return;
                          const int64_t rank = r.value.me->rank;
                          // Accepts 1 up to and including kNoRank, checked on the 64-bit value
                          // before it is narrowed to int.
                          if (rank <= 0 || rank > Statistiikka::kNoRank) return;
                          if (ScoreManager* scores = ScoreManager::Instance()) {
                            scores->setLastRank(levelID, static_cast<int>(rank));
                          }
                          // Updated even without a ScoreManager; rank 12 is kept as "#12".
                          rankStr = "#" + std::to_string(rank);
                          Prefs::SetString(pref::kRecentRank, rankStr);
                        }));
}

void GPManager::ReportBetterLocalTimes(const std::array<int64_t, 8>& boardMs) {
  const ScoreManager* scores = ScoreManager::Instance();
  if (!scores || !IsUserAuthenticated()) return;
  for (int i = 0; i < kStages; ++i) {
    // Seconds become whole milliseconds with the rest cut off: 61.5 gives 61500.
    const int64_t local =
        static_cast<int64_t>(static_cast<double>(scores->getHighscore(i)) * 1000.0);
    if (local <= 0) continue;
    const int64_t board = boardMs[static_cast<size_t>(i)];
    // A longer time is better and an equal one is not sent again. Both -1 (no entry) and
    // kAskTheBoard (-2) lie below any local time left here, so they pass.
    if (board >= local) continue;
    const std::string id = koodit[static_cast<size_t>(i)];
    // Same id format as in ReportScore: stage 2 with 61500 ms is "stage2-61500ms" in both, which
    // lets a repeat be recognised.
    games::ScoreReport report{id, local,
                              "stage" + std::to_string(i) + "-" + std::to_string(local) + "ms"};
    // Holds its own copy of the report, because it may run in a callback long after this loop has
    // ended. Sign-in is checked again for the same reason. It bypasses busy, so several stages can
    // be sent in one pass.
    auto send = [report](GPManager& self) {
      if (!self.IsUserAuthenticated()) return;
      self.service()->service().ReportScore(report, nullptr);
    };
    if (board != kAskTheBoard) {
      send(*this);
      continue;
    }
    // The board's entry is not known yet: ask for it first.
    service()->service().LoadLeaderboard(
        Query(id, games::UserScope::Global, games::PageKind::Me),
        Guarded<games::LeaderboardPage>(
            [this, local, send](const games::Result<games::LeaderboardPage>& r) {
              if (!r.ok()) return;
              // A player without an entry on the board falls through to the send.
              if (r.value.me && r.value.me->score >= local) return;
              send(*this);
            }));
  }
}

// --- achievements ----------------------------------------------------------------------------

void GPManager::UnlockAchievement(std::string_view id) {
  if (!IsUserAuthenticated()) return;
  // No callback is passed, so loadedAchievements does not change until the list is next loaded.
  service()->service().ReportAchievementProgress(std::string(id), 100.0, nullptr);
}

void GPManager::ReportAchievementProgress(const std::string& id, float percent) {
  if (!IsUserAuthenticated()) {
    log::Platform("ERROR: user not authenticated");
    return;
  }
  // Skips what the last loaded list shows as completed; while that list is empty, every report
  // goes out.
  for (const games::AchievementState& a : loadedAchievements) {
    if (a.id == id && a.completed) return;
  }
  service()->service().ReportAchievementProgress(
      id, percent,
      Guarded<games::AchievementState>([this](const games::Result<games::AchievementState>& r) {
        // Reloads the list so that the check above sees the new state.
        if (r.ok()) LoadAchievements();
      }));
}

void GPManager::LoadAchievements() {
  if (!IsUserAuthenticated()) return;
  service()->service().LoadAchievements(Guarded<std::vector<games::AchievementState>>(
      [this](const games::Result<std::vector<games::AchievementState>>& r) {
        // A failed or empty answer keeps the list loaded earlier.
        if (r.ok() && !r.value.empty()) loadedAchievements = r.value;
      }));
}

// --- the service's screens ----------------------------------------------------------------------

GamesScreens* GPManager::screens() {
  // The screens are built on first use and found through their instance afterwards.
  if (GamesScreens* existing = GamesScreens::Instance()) return existing;
  return &content::BuildGamesScreens(world());
}

void GPManager::GPShowLeaderboardUI() {
  if (!IsUserAuthenticated()) return;
  if (GamesScreens* s = screens()) s->ShowAllLeaderboards();
}

void GPManager::GPShowLevelLeaderboardUI() {
  if (!IsUserAuthenticated()) return;
  int stage = Prefs::GetInt(pref::kStageIndex);
  // A stored index outside 0 to 7 opens the first stage's board.
  if (!ValidStage(stage)) stage = 0;
  if (GamesScreens* s = screens()) s->ShowLeaderboard(stage);
}

void GPManager::ShowAchievementUI() {
  if (!IsUserAuthenticated()) return;
  if (GamesScreens* s = screens()) s->ShowAchievements();
}

}  // namespace pursuit
