#pragma once
// The game's side of the games service in a small world: the game scene fixture's
// managers and scene, plus GPManager and a games service of the test's choosing
// (the embedded backend on a fresh games.db, or an HTTP client of a real server).
// Captures the development and platform logs, so a test can read the texts a player
// or maintainer would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/game_scene_fixture.h"
#include "services/client/embedded_games_service.h"
#include "services/games_service_system.h"
#include "services/gp_manager.h"
#include "support/temp_dir.h"

namespace pursuit::testing {

class OnlineFixture : public GameSceneFixture {
 protected:
  OnlineFixture() {
    log::SetDevEnabled(true);
    log::SetSink([this](std::string_view channel, std::string_view line) {
      logs.emplace_back(std::string(channel) + ": " + std::string(line));
    });
  }
  ~OnlineFixture() override {
    log::SetSink(nullptr);
    log::SetDevEnabled(false);
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  std::string GamesFile() {
    if (dir.empty()) dir = MakeTempDir("pursuit-online-");
    return (dir / games::EmbeddedGamesService::kFileName).string();
  }

  // The embedded backend, as a game without a server has it.
  games::EmbeddedGamesService& UseEmbedded() {
    auto service = std::make_unique<games::EmbeddedGamesService>(GamesFile(), "ANN");
    games::EmbeddedGamesService& ref = *service;
    world.AddSystem<GamesServiceSystem>(
        GamesServiceChoice{std::move(service), "LOCAL", true, ref.error()});
    return ref;
  }
  void UseService(std::unique_ptr<games::GamesService> service, std::string label = "SERVER") {
    world.AddSystem<GamesServiceSystem>(
        GamesServiceChoice{std::move(service), std::move(label), false, ""});
  }
  games::GamesService& service() { return GPManager::service()->service(); }

  // The boot managers with GPManager on their object, as the boot scene makes them.
  void BootOnline() {
    Boot();
    world.Find("Managers")->AddComponent<GPManager>();
    Frame();
  }
  GPManager& gp() { return *GPManager::Instance(); }

  // Frames until `done` (answers of a server come on its worker's time).
  template <class Done>
  bool FramesUntil(Done done, int limit = 3000) {
    for (int i = 0; i < limit && !done(); ++i) {
      Frame();
      if (!done() && !GPManager::service()->embedded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    return done();
  }

  // The player's own entry on a board, straight from the service (polling it).
  std::optional<games::LeaderboardEntry> MyEntry(int stage) {
    games::LeaderboardQuery q;
    q.leaderboardId = gp().koodit[static_cast<size_t>(stage)];
    q.kind = games::PageKind::Me;
    q.limit = 1;
    bool answered = false;
    std::optional<games::LeaderboardEntry> me;
    service().LoadLeaderboard(q, [&](const games::Result<games::LeaderboardPage>& r) {
      answered = true;
      if (r.ok()) me = r.value.me;
    });
    FramesUntil([&] { return answered; });
    return me;
  }
  std::vector<std::string> CompletedAchievements() {
    bool answered = false;
    std::vector<std::string> done;
    service().LoadAchievements([&](const games::Result<std::vector<games::AchievementState>>& r) {
      answered = true;
      for (const auto& a : r.value) {
        if (a.completed) done.push_back(a.id);
      }
    });
    FramesUntil([&] { return answered; });
    std::sort(done.begin(), done.end());
    return done;
  }
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }

  std::vector<std::string> logs;
  std::filesystem::path dir;
};

}  // namespace pursuit::testing
