// Writes the starting corpus of the games-API fuzz target: one file per kind of request
// a client sends, in the target's input layout (method byte, path, query, blank, body).
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  struct Seed {
    char method;  // 0 GET, 1 POST, 2 PUT, 3 DELETE
    const char* text;
  };
  const Seed seeds[] = {
      {1,
       "/v1/sessions/"
       "device\n\n{\"deviceId\":\"device-0123456789ab\",\"secret\":"
       "\"0123456789abcdef0123456789abcdef\",\"name\":\"ANN\"}"},
      {1,
       "/v1/leaderboards/leaderboard_mall/scores\n\n{\"score\":61234,\"runId\":\"run-00000001\"}"},
      {0, "/v1/leaderboards/leaderboard_mall\npage=around-me\nscope=friends\nlimit=5\n\n"},
      {2, "/v1/achievements/achievement_collector\n\n{\"percent\":100}"},
      {2,
       "/v1/slots/"
       "main\n\n{\"revision\":3,\"description\":\"TuvimoSaveGame\",\"data\":\"aGVsbG8=\"}"},
      {3, "/v1/slots/main\nrevision=4\n\n"},
      {0,
       "/v1/"
       "slots\n\n{\"slots\":[{\"name\":\"main\",\"revision\":1,\"description\":\"d\",\"updatedAt\":"
       "1,\"size\":5}]}"},
      {0,
       "/v1/leaderboards/"
       "leaderboard_mall\n\n{\"leaderboardId\":\"leaderboard_mall\",\"scope\":\"global\",\"total\":"
       "1,\"entries\":[{\"rank\":1,\"playerId\":\"0123456789abcdef\",\"name\":\"A\",\"score\":5,"
       "\"reachedAt\":7}],\"me\":null}"},
  };
  int n = 0;
  for (const Seed& s : seeds) {
    const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(n++);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 1;
    std::fputc(s.method, f);
    std::fputs(s.text, f);
    std::fclose(f);
  }
  return 0;
}
