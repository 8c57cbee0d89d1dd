// The game against a real pursuit-server on 127.0.0.1 (an ephemeral port, each
// database engine under test), and against a stand-in server that misbehaves: down,
// slow, answering 500s or malformed bodies, and a slot that another device changed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <mutex>

#include "game/autopilot.h"
#include "online_fixture.h"
#include "progress/pref_keys.h"
#include "progress/save_records.h"
#include "server/server_fixture.h"
#include "services/api/api_json.h"
#include "services/client/http_games_service.h"
#include "support/headless_game.h"

namespace pursuit {
namespace {

using games::ServerTest;

// The whole game, headless with the autopilot, on a pursuit-server.
class GameOnServer : public ServerTest {
 protected:
  // Lets the autopilot drive until the GameManager reports game over. The cap of 36000 frames
  // keeps a run that never ends from hanging the test; the method then returns as usual, so a
  // caller that needs a finished run checks isGameOver() itself.
  void PlayUntilGameOver(World& world, Input& input) {
    Autopilot pilot;
    for (int i = 0; i < 60 * 600; ++i) {
      testing::PlayFrame(world, input, &pilot);
      const GameManager* gm = GameManager::Instance();
      if (gm && gm->isGameOver()) break;
    }
  }
};

TEST_P(GameOnServer, ARunsTimeReachesTheBoardAndTheRankComesBack) {
  World world{3};
  Input& input = testing::AddHeadlessServices(world, {false, false, false});
  PrefsStore& prefs = world.system<PrefsSystem>()->store();
  // Choose() also stores the address in the prefs, which the next line reads back.
  world.AddSystem<GamesServiceSystem>(GamesServiceSystem::Choose(Url(), prefs, ""));
  EXPECT_EQ(prefs.GetString(pref::kGamesServer), Url()) << "remembered";
  ASSERT_TRUE(testing::LoadQuickStart(world, 0));
  PlayUntilGameOver(world, input);
  ASSERT_TRUE(GameManager::Instance() && GameManager::Instance()->isGameOver());
  const float time = ScoreManager::Instance()->getHighscore(0);
  ASSERT_GT(time, 0.f);
  // The answers come on the client's thread's time: frames go on until they are in.
  for (int i = 0; i < 2000 && ScoreManager::Instance()->statistiikka[0].lastRank != 1; ++i) {
    testing::PlayFrame(world, input);
    // Headless frames can pass faster than the network answers, so each one gives the client's
    // thread 2 ms; 2000 rounds allow at least 4 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(ScoreManager::Instance()->statistiikka[0].lastRank, 1);
  // Asked of the server directly, so the check doesn't rest on the game's own view of the board.
  auto r = Raw("GET", "/v1/leaderboards/leaderboard_mall?limit=10");
  ASSERT_TRUE(r && r->status == 200);
  const auto board = Body(r);
  ASSERT_EQ(board["entries"].size(), 1u);
  // The board holds whole milliseconds, cut and not rounded: 12.3456 s becomes 12345. The float is
  // widened to double before the product, since rounding in float could shift the last
  // millisecond.
  EXPECT_EQ(board["entries"][0]["score"].get<int64_t>(),
            static_cast<int64_t>(static_cast<double>(time) * 1000.0));
}

TEST_P(GameOnServer, WithTheServerDownTheGamePlaysAndKeepsItsRecords) {
  // Taken while the server still runs; after Stop() the game is given an address where it no
  // longer answers.
  const std::string url = Url();
  Stop();
  std::vector<std::string> lines;
  // This fixture has no log capture of its own. The sink writes to the local list, so it stays set
  // until the world in the block below is gone and is removed before the list is. It drops the
  // channel, hence the bare text looked for at the end.
  log::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
  {
    World world{3};
    Input& input = testing::AddHeadlessServices(world, {false, false, false});
    world.AddSystem<GamesServiceSystem>(
        GamesServiceSystem::Choose(url, world.system<PrefsSystem>()->store(), ""));
    ASSERT_TRUE(testing::LoadQuickStart(world, 0));
    PlayUntilGameOver(world, input);
    // The failed sign-in is also answered on the client's thread, so frames go on until GPManager
    // stops waiting.
    for (int i = 0; i < 2000 && GPManager::Instance()->mWaitingForAuth; ++i) {
      testing::PlayFrame(world, input);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(GPManager::Instance()->IsUserAuthenticated());
    EXPECT_GT(ScoreManager::Instance()->getHighscore(0), 0.f) << "recorded offline";
  }
  log::SetSink(nullptr);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Authentication failed."), lines.end());
  // Brings the server back up, so the fixture ends the test with it running as at the start.
  Start();
}

INSTANTIATE_TEST_SUITE_P(Engines, GameOnServer, ::testing::ValuesIn(testing::GamesEngines()),
                         [](const auto& info) { return info.param; });

// --- a server that misbehaves ------------------------------------------------------------

class FaultyServer {
 public:
  // Status500, Malformed and Slow hit every request except sign-in. Fine and Conflict go on to the
  // slot routes, where the revision sent decides between acceptance and a 409.
  enum class Mode { Fine, Status500, Malformed, Slow, Conflict };
  // Atomic because the test's thread sets it while the server's threads read it.
  std::atomic<Mode> mode{Mode::Fine};
  // What a stale slot write is answered with: the slot another device wrote.
  std::string otherDevicesSave;
  // Guards otherDevicesSave and slotWrites, which the test and the server's threads both use.
  std::mutex mutex;
  std::vector<std::string> slotWrites;  // the bodies of the slot writes

  // Every path of the four methods goes to Answer(), which does its own routing. The port is bound
  // before the thread starts, so Url() is valid as soon as the constructor returns.
  FaultyServer() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    server_.Put(".*", handle);
    server_.Delete(".*", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FaultyServer() {
    // stop() makes listen_after_bind() return; without it join() would wait forever, and
    // destroying a thread not joined would end the program.
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Answer(const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/v1/sessions/device") {
      // Sign-in always works: the faults are in what comes after.
      res.set_content(R"({"token":"t0123456789","expiresAt":9999999999999,)"
                      R"("player":{"playerId":"0123456789abcdef","name":"ANN"}})",
                      "application/json");
      return;
    }
    switch (mode.load()) {
      case Mode::Status500:
        res.status = 500;
        res.set_content(R"({"error":"internal","message":"boom"})", "application/json");
        return;
      case Mode::Malformed:
        // Cut off in the middle of an object and sent with the default status 200, so only the
        // parsing can reveal the failure.
        res.set_content(R"({"entries": [{"rank": "first")", "application/json");
        return;
      case Mode::Slow:
        // Longer than the client's read timeout of 4 s set in Connect(), so the client gives up
        // before the answer comes.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        res.set_content("{}", "application/json");
        return;
      case Mode::Conflict:
      case Mode::Fine:
        break;
    }
    // An empty slot at revision 3: the number the device's first write will carry.
    if (req.path == "/v1/slots/cars" && req.method == "GET") {
      res.set_content(R"({"name":"cars","revision":3,"description":"","updatedAt":1,"size":0,)"
                      R"("data":null})",
                      "application/json");
      return;
    }
    if (req.path == "/v1/slots/cars" && req.method == "PUT") {
      const auto body = nlohmann::json::parse(req.body);
      std::lock_guard lock(mutex);
      slotWrites.push_back(req.body);
      // The slot counts as being at revision 7. A write with 3 is refused and handed the current
      // slot; a retry with 7 passes and is answered with revision 8.
      if (body["revision"].get<int64_t>() < 7) {
        res.status = 409;
        nlohmann::json current{{"name", "cars"},
                               {"revision", 7},
                               {"description", "OTHER"},
                               {"updatedAt", 2},
                               {"size", otherDevicesSave.size()},
                               {"data", games::api::Base64Encode(otherDevicesSave)}};
        res.set_content(
            nlohmann::json{{"error", "conflict"}, {"message", "stale"}, {"current", current}}
                .dump(),
            "application/json");
        return;
      }
      res.set_content(R"({"name":"cars","revision":8,"description":"TuvimoSaveGame",)"
                      R"("updatedAt":3,"size":1})",
                      "application/json");
      return;
    }
    // Everything else, leaderboards included, is unknown here.
    res.status = 404;
    res.set_content(R"({"error":"not_found","message":"no"})", "application/json");
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class FaultyServerTest : public testing::OnlineFixture {
 protected:
  void Connect() {
    games::HttpServiceConfig config;
    config.url = faulty.Url();
    config.credentials = {"device-0123456789abcdef", "secret-0123456789abcdef0123456789abcdef"};
    config.connectTimeoutSeconds = 4;
    config.readTimeoutSeconds = 4;
    UseService(std::make_unique<games::HttpGamesService>(config));
    BootOnline();
    // Sign-in goes over a real connection, so its answer takes an unknown number of frames.
    ASSERT_TRUE(FramesUntil([&] { return !gp().mWaitingForAuth; }));
    ASSERT_TRUE(gp().IsUserAuthenticated());
    EXPECT_TRUE(Logged("platform: Auth ok, username: ANN")) << ::testing::PrintToString(logs);
  }
  FaultyServer faulty;
};

TEST_F(FaultyServerTest, ErrorsAndNonsenseChangeNothingAndEveryWaitEnds) {
  struct Case {
    const char* what;
    FaultyServer::Mode mode;
  };
  Connect();
  ScoreManager& scores = *ScoreManager::Instance();
  // Known local values that a wrongly accepted answer would change.
  scores.statistiikka[0].highscore = 12.f;
  general().cars->Find("MUSCLE")->unlocked = true;
  for (const Case& c : {Case{"500s", FaultyServer::Mode::Status500},
                        Case{"malformed", FaultyServer::Mode::Malformed}}) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, or the second would be satisfied by the first one's log line.
    logs.clear();
    faulty.mode = c.mode;
    gp().ReportScore(0, 40000);
    ASSERT_TRUE(FramesUntil([&] { return !gp().busy; }));
    EXPECT_TRUE(Logged("dev: Failed to report score"));
    gp().LoadFromCloud();
    ASSERT_TRUE(FramesUntil([&] { return !gp().cloudStatus.empty(); }));
    EXPECT_EQ(gp().cloudStatus, "THE CLOUD SAVE CANNOT BE REACHED");
    // The wait above ends on any non-empty status, so a text left here would end the next case's
    // wait before its answer came.
    gp().cloudStatus.clear();
    EXPECT_TRUE(general().isUnlocked("MUSCLE"));
    gp().StartScoreLoader();
    ASSERT_TRUE(FramesUntil([&] { return !gp().scoreLoaderBusy; }, 60 * 120));
    // A failed board doesn't stop the download: it goes through all eight, notes "-" for each and
    // still ends with "Done."
    EXPECT_EQ(gp().syncPhase, "Done.");
    EXPECT_EQ(gp().rawScoreList, "-\n-\n-\n-\n-\n-\n-\n-\n");
    EXPECT_FLOAT_EQ(scores.getHighscore(0), 12.f);
  }
}

TEST_F(FaultyServerTest, ASlowServerIsTakenAsNotAnswering) {
  Connect();
  faulty.mode = FaultyServer::Mode::Slow;
  // The download moves on from each board after about 4 s of waiting.
  gp().StartScoreLoader();
  // Eight boards at about 4 s each make about 32 s of waiting, which the limit of 3600 frames has
  // to cover.
  ASSERT_TRUE(FramesUntil([&] { return !gp().scoreLoaderBusy; }, 60 * 60));
  EXPECT_EQ(gp().syncPhase, "Done.");
  EXPECT_EQ(gp().rawScoreList, "-\n-\n-\n-\n-\n-\n-\n-\n");
}

TEST_F(FaultyServerTest, AStaleSlotWriteKeepsTheLongerPlayTime) {
  struct Case {
    float device, cloud;
    size_t writes;  // one refused write, and the retry when the device wins
  };
  Connect();
  faulty.mode = FaultyServer::Mode::Conflict;
  // With 10 s here and 500 s there the cloud's save wins and the refused write is the only one.
  // With 500 s here and 10 s there the device wins and writes again.
  for (const Case& c : {Case{10.f, 500.f, 1}, Case{500.f, 10.f, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.device << " s here, " << c.cloud << " s there");
    {
      // Held only for this block: the server's thread takes the same mutex to record a write, so
      // keeping it through SaveToCloud() would block the answer being waited for.
      std::lock_guard lock(faulty.mutex);
      faulty.slotWrites.clear();
      SaveData other{*general().cars, 0};
      other.cars.Find("OG")->totalTime = c.cloud;
      other.cars.Find("OG")->games = 3;
      // Encoded before the device's own time is set below, so the two saves differ in OG's time.
      faulty.otherDevicesSave = EncodeSaveDataText(other);
    }
    general().cars->Find("OG")->totalTime = c.device;
    general().cars->Find("OG")->games = 3;
    Prefs::DeleteKey("MySaves");
    general().Save();
    gp().SaveToCloud();
    // The key's disappearance marks the end of the upload, the retry included, so the writes can
    // be counted afterwards.
    ASSERT_TRUE(FramesUntil([&] { return !Prefs::HasKey("MySaves"); }));
    std::lock_guard lock(faulty.mutex);
    ASSERT_EQ(faulty.slotWrites.size(), c.writes);
    // Both cases start from 3, the revision the slot's GET gives; the retry carries 7, taken from
    // the slot inside the 409 answer.
    EXPECT_EQ(nlohmann::json::parse(faulty.slotWrites[0])["revision"], 3);
    if (c.writes == 2) {
      EXPECT_EQ(nlohmann::json::parse(faulty.slotWrites[1])["revision"], 7);
    }
  }
}

}  // namespace
}  // namespace pursuit
