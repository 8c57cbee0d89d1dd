// The score download: the player's own entry on each stage's board (friends scope),
// into the local highscores where the board holds the better time. One board a
// second, so the sync screen can follow it; a board that does not answer within
// about 4 s is taken as it stands (no time, nothing changed).
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/world.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/score_manager.h"
#include "services/games_service_system.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {

constexpr int kStages = 8;
constexpr float kAnswerPoll = 0.4f;
constexpr int kAnswerPolls = 10;
constexpr float kBetweenBoards = 1.f;

// What one board's load has brought so far.
struct BoardLoad {
  bool answered = false;
  std::optional<games::LeaderboardEntry> me;
};

// The time the board's value stands for, to the hundredth (ties to even).
float BoardSeconds(int64_t ms) {
  return static_cast<float>(std::nearbyint(static_cast<double>(ms) / 10.0) / 100.0);
}

// How a board's formatted text shows on the sync line: empty or negative texts, and
// "0", are no time at all.
std::string Shown(const std::string& formatted) {
  if (formatted.empty() || formatted == "0" || formatted.find('-') != std::string::npos) {
    return "N/A";
  }
  return formatted;
}

std::string FloatText(float v) {
  std::string s = fmt::format("{:g}", v);
  return s;
}

}  // namespace

void GPManager::StartScoreLoader() {
  if (!IsUserAuthenticated() || scoreLoaderBusy) return;
  scoreLoaderBusy = true;
  scoreLoaderStopped = false;
  myScoreLoader = StartRoutine(MyScoreLoader());
}

void GPManager::StopScoreLoader() { scoreLoaderStopped = true; }

Routine GPManager::MyScoreLoader() {
  rawScoreList.clear();
  rawScoreUnformattedList.clear();
  syncPhase = "Downloading scores...";
  bool changed = false;
  std::array<int64_t, 8> board;
  board.fill(-1);
  for (int i = 0; i < kStages; ++i) {
    if (scoreLoaderStopped) {
      co_await NextFrame{};
      break;
    }
    syncPhase = "Downloading scores... " + std::to_string(i + 1) + "/" + std::to_string(kStages);
    syncText = "...";
    auto load = std::make_shared<BoardLoad>();
    GamesServiceSystem* s = service();
    if (s && IsUserAuthenticated()) {
      games::LeaderboardQuery q;
      q.leaderboardId = koodit[static_cast<size_t>(i)];
      q.scope = games::UserScope::FriendsOnly;
      q.kind = games::PageKind::Me;
      q.limit = 1;
      std::weak_ptr<BoardLoad> into = load;
      s->service().LoadLeaderboard(q, [into](const games::Result<games::LeaderboardPage>& r) {
        auto target = into.lock();
        if (!target) return;  // the download moved on or ended
        target->answered = true;
        if (r.ok()) target->me = r.value.me;
      });
    }
    for (int wait = 0; wait < kAnswerPolls && !load->answered; ++wait) {
      co_await WaitRealSeconds{kAnswerPoll};
    }
    std::string formatted = "-";
    float t = 0.f;
    // A board that did not answer is not reported to afterwards either.
    if (!load->answered) board[static_cast<size_t>(i)] = std::numeric_limits<int64_t>::max();
    if (load->me) {
      board[static_cast<size_t>(i)] = load->me->score;
      t = BoardSeconds(load->me->score);
      formatted = MyUtils::FormattedTime(t);
    }
    rawScoreList += formatted + "\n";
    rawScoreUnformattedList += FloatText(t) + "\n";
    if (ScoreManager* scores = ScoreManager::Instance()) {
      if (scores->getHighscore(i) < t) {
        scores->overrideHighscore(i, t);
        changed = true;
      }
    }
    syncText = ScoreManager::getLevelName(i) + " - " + Shown(formatted);
    co_await WaitRealSeconds{kBetweenBoards};
  }
  syncPhase = scoreLoaderStopped ? "Stopped." : "Done.";
  syncText = " ";
  scoreLoaderBusy = false;
  if (changed) {
    if (GeneralManager* general = GeneralManager::Instance()) {
      general->Teippi();
      // An unlock the download brought is kept at once, through the normal save.
      general->Save();
    }
    if (ScoreManager* scores = ScoreManager::Instance()) scores->Save();
  }
  if (!scoreLoaderStopped) ReportBetterLocalTimes(board);
}

}  // namespace pursuit
