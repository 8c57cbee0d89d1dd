// The pursuit-server program itself: it starts on an ephemeral loopback port, says
// where in its structured log, serves, and on SIGTERM stops cleanly with exit code 0,
// with what it stored still there on the next start.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

extern char** environ;

namespace pursuit::games {
namespace {

struct Process {
  pid_t pid = -1;
  FILE* log = nullptr;  // its standard error
  int port = 0;
};

// Starts the server and reads log lines until it says where it listens.
Process StartServer(const std::string& db) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string binary = PURSUIT_SERVER_BINARY;
  std::vector<std::string> args{binary, "--listen", "127.0.0.1:0", "--db", db, "--threads", "2"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Process p;
  EXPECT_EQ(posix_spawn(&p.pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  p.log = fdopen(fds[0], "r");
  char line[4096];
  while (p.log && fgets(line, sizeof line, p.log)) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "listening") {
      p.port = j.value("port", 0);
      break;
    }
  }
  return p;
}

// Sends SIGTERM; answers the exit status and whether the log said "stopped".
std::pair<int, bool> StopServer(Process& p) {
  kill(p.pid, SIGTERM);
  bool stopped = false;
  char line[4096];
  while (fgets(line, sizeof line, p.log)) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "stopped") stopped = true;
  }
  fclose(p.log);
  int status = 0;
  waitpid(p.pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, stopped};
}

TEST(ServerProcess, ServesOnLoopbackAndStopsCleanlyOnSigterm) {
  const auto dir = testing::MakeTempDir("pursuit-server-");
  const std::string db = (dir / "games.db").string();
  Process p = StartServer(db);
  ASSERT_GT(p.port, 0);
  httplib::Client c("127.0.0.1", p.port);
  auto signIn = c.Post(
      "/v1/sessions/device",
      R"({"deviceId":"process-test-device-1","secret":"process-test-secret-0123456789abcdef"})",
      "application/json");
  ASSERT_TRUE(signIn);
  ASSERT_EQ(signIn->status, 200);
  const std::string token = nlohmann::json::parse(signIn->body)["token"];
  httplib::Headers auth{{"Authorization", "Bearer " + token}};
  auto score = c.Post("/v1/leaderboards/leaderboard_mall/scores", auth,
                      R"({"score":31337,"runId":"process-run-1"})", "application/json");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->status, 200);
  EXPECT_EQ(StopServer(p), std::make_pair(0, true));

  Process again = StartServer(db);
  ASSERT_GT(again.port, 0);
  httplib::Client c2("127.0.0.1", again.port);
  auto me = c2.Get("/v1/leaderboards/leaderboard_mall?page=me", auth);
  ASSERT_TRUE(me);
  EXPECT_EQ(nlohmann::json::parse(me->body)["me"]["score"], 31337);
  EXPECT_EQ(StopServer(again), std::make_pair(0, true));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(ServerProcess, BadOptionsExitWithTwo) {
  const std::string cmd = std::string(PURSUIT_SERVER_BINARY) + " --listen nowhere 2>/dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace pursuit::games
