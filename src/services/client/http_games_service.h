#pragma once
// The games service on a pursuit-server. Requests go out one at a time, in order, from
// a worker thread of the client's own; their callbacks wait for Poll() on the game's
// thread. The client signs in with the device's credentials, keeps the session token
// in memory only, and signs in again once when the server says the token has expired.
// It refuses plain HTTP to anything but this machine (service_url.h), and checks
// everything it sends against the service's limits first, so bad input never leaves.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "services/client/callback_queue.h"
#include "services/client/device_credentials.h"
#include "services/client/games_service.h"
#include "services/client/service_url.h"

namespace pursuit::games {

struct HttpServiceConfig {
  std::string url;  // e.g. https://games.example.org or http://127.0.0.1:8080
  DeviceCredentials credentials;
  std::string playerName;  // optional: the name a new player signs up with
  int connectTimeoutSeconds = 5;
  int readTimeoutSeconds = 10;
  std::string caCertFile = "/etc/ssl/certs/ca-certificates.crt";
};

class HttpGamesService : public GamesService {
 public:
  explicit HttpGamesService(HttpServiceConfig config);
  ~HttpGamesService() override;

  // Empty when the URL is usable; otherwise why not (every operation then answers
  // BadRequest with this text, and nothing is sent).
  const std::string& configError() const { return configError_; }

  void SignIn(Callback<PlayerInfo> done) override;
  bool IsSignedIn() const override;
  PlayerInfo LocalPlayer() const override;
  void ReportScore(ScoreReport report, Callback<ScoreReportResult> done) override;
  void LoadLeaderboard(LeaderboardQuery query, Callback<LeaderboardPage> done) override;
  void ReportAchievementProgress(std::string id, double percent,
                                 Callback<AchievementState> done) override;
  void LoadAchievements(Callback<std::vector<AchievementState>> done) override;
  void ListSlots(Callback<std::vector<SlotMetadata>> done) override;
  void ReadSlot(std::string name, Callback<SlotData> done) override;
  void CommitSlot(SlotCommit commit, Callback<SlotData> done) override;
  void DeleteSlot(std::string name, int64_t replacesRevision, Callback<SlotData> done) override;
  void Poll() override { done_.RunAll(); }

  struct Answer {
    int status = 0;  // 0: no answer (the transport failed)
    nlohmann::json body;
    int retryAfterSeconds = 0;
    std::string transportError;
  };

 private:
  class Connection;

  // Queues `job` for the worker; its result goes to `done` through Poll().
  template <class T>
  void Enqueue(Callback<T> done, std::function<Result<T>()> job);
  template <class T>
  void Refuse(Callback<T> done, ErrorCode code, std::string message);
  // One request with the session token, signing in first or again when needed.
  Answer Authorized(const std::string& method, const std::string& path, const nlohmann::json* body);
  Result<PlayerInfo> DoSignIn();
  void WorkerLoop();

  HttpServiceConfig config_;
  ServiceUrl url_;
  std::string configError_;

  mutable std::mutex stateMutex_;
  std::string token_;
  PlayerInfo player_;

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::unique_ptr<Connection> connection_;
  std::thread worker_;
  CallbackQueue done_;
};

}  // namespace pursuit::games
