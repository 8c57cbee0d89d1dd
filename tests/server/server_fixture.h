#pragma once
// A real pursuit-server in the test process: GamesServer on 127.0.0.1 and an ephemeral
// port over a fresh database of the engine under test, with a clock the test moves.
// Raw() talks plain HTTP to it for requests no well-behaved client would send.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/games_server.h"
#include "services/backend/tokens.h"
#include "services/client/games_service.h"
#include "support/games_databases.h"

namespace pursuit::games {

class ServerTest : public ::testing::TestWithParam<std::string> {
 public:
  // Polls `service` until `done` turns true (each operation answers within seconds).
  template <class Done>
  static bool PollUntil(GamesService& service, Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      service.Poll();
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

 protected:
  void SetUp() override {
    ASSERT_TRUE(InitTokens());
    fresh = std::make_unique<testing::FreshGamesDatabase>(GetParam());
    config.host = "127.0.0.1";
    config.port = 0;
    config.threads = 4;
    config.logRequests = false;
    config.addressRate = 0;  // the rate-limit test turns them on
    config.tokenRate = 0;
    Start();
  }
  void TearDown() override { Stop(); }

  void Start() {
    std::string error;
    db = Database::Open(fresh->target(), &error);
    ASSERT_TRUE(db) << error;
    backend = std::make_unique<GamesBackend>(*db, GamesCatalogue::Default(),
                                             [this] { return now.load(); });
    server = std::make_unique<GamesServer>(*backend, config, log);
    ASSERT_TRUE(server->Bind(&error)) << error;
    thread = std::thread([this] { server->Run(); });
  }
  void Stop() {
    if (server) server->Stop();
    if (thread.joinable()) thread.join();
    server.reset();
    backend.reset();
    db.reset();
  }
  void Restart() {
    Stop();
    Start();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }

  httplib::Result Raw(const std::string& method, const std::string& path,
                      const std::string& body = "", const std::string& token = "") {
    httplib::Client c("127.0.0.1", server->port());
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    if (method == "GET") return c.Get(path.c_str(), h);
    if (method == "POST") return c.Post(path.c_str(), h, body, "application/json");
    if (method == "PUT") return c.Put(path.c_str(), h, body, "application/json");
    return c.Delete(path.c_str(), h);
  }
  static nlohmann::json Body(const httplib::Result& r) {
    return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
  }

  // Signs device n in over HTTP; answers {token, playerId}.
  std::pair<std::string, std::string> SignIn(int n) {
    const nlohmann::json body{
        {"deviceId", "device-" + std::to_string(100000000 + n) + "-http"},
        {"secret", "secret-" + std::to_string(n) + "-0123456789abcdef0123456789"}};
    auto r = Raw("POST", "/v1/sessions/device", body.dump());
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    const auto j = Body(r);
    return {j.value("token", ""), j["player"].value("playerId", "")};
  }

  std::atomic<int64_t> now{1'800'000'000'000};
  ServerConfig config;
  ServerLog log{ServerLog::Level::Warn};
  std::unique_ptr<testing::FreshGamesDatabase> fresh;
  std::unique_ptr<Database> db;
  std::unique_ptr<GamesBackend> backend;
  std::unique_ptr<GamesServer> server;
  std::thread thread;
};

}  // namespace pursuit::games
