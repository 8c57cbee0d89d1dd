// The boot benchmark: how long the real program takes to show its first frame
// and to reach the title screen, headless and in a window, with the cache
// folder empty (cold) and filled by an earlier start (warm).
//
// Each start is a fresh `pursuit --boot-timings --autopilot` process with its
// own data folder; the first frame is timed here, from the spawn to the moment
// its "boot first-frame" line arrives. The title is timed by the program
// itself with the boot chain's own waits taken out: headless the waits are
// game time run as fast as the frames go, so they cost only those frames; in
// a window they pass in real time and are subtracted. Window starts use SDL's
// dummy sound driver, so a device is attached and the sound bank is made on
// its worker during the boot, as on a player's machine; they need $DISPLAY
// (run under xvfb-run) and are skipped without one.
//
//   bench_boot [runs]      (default 7 runs per case; medians and minimums)
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Start {
  double firstFrameMs = -1;  // spawn to the first frame, measured here
  double titleMs = -1;       // to the title, the boot chain's waits taken out
};

fs::path TempDir(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

double ValueAfter(const std::string& line, const char* key) {
  const size_t at = line.find(key);
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + std::strlen(key));
}

// One start of the program; stops it once the title is up.
Start RunOnce(bool window, const fs::path& cache) {
  const fs::path data = TempDir("boot_bench_data_");
  std::vector<std::string> args{PURSUIT_BINARY, "--boot-timings", "--autopilot", "--data-dir",
                                data.string()};
  if (!window) args.insert(args.end(), {"--headless", "--seconds", "30"});
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const auto spawned = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(pipeFds[0]);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (window) setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  Start start;
  FILE* in = fdopen(pipeFds[0], "r");
  char buffer[512];
  while (in && fgets(buffer, sizeof buffer, in)) {
    const std::string line = buffer;
    if (line.starts_with("boot first-frame")) {
      start.firstFrameMs =
          std::chrono::duration<double, std::milli>(Clock::now() - spawned).count();
    } else if (line.starts_with("boot title")) {
      const double ms = ValueAfter(line, "ms="), waited = ValueAfter(line, "waited=");
      start.titleMs = window ? ms - waited * 1000.0 : ms;
      break;
    }
  }
  kill(pid, SIGTERM);
  if (in) fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  fs::remove_all(data);
  return start;
}

struct Figures {
  double median = -1, min = -1;
};

Figures Summarise(std::vector<double> v) {
  std::erase_if(v, [](double x) { return x < 0; });
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front()};
}

void RunCase(const char* name, bool window, bool warm, int runs) {
  std::vector<double> first, title;
  const fs::path warmCache = TempDir("boot_bench_cache_");
  if (warm) RunOnce(window, warmCache);  // fills the cache
  for (int i = 0; i < runs; ++i) {
    const fs::path cache = warm ? warmCache : TempDir("boot_bench_cache_");
    const Start s = RunOnce(window, cache);
    first.push_back(s.firstFrameMs);
    title.push_back(s.titleMs);
    if (!warm) fs::remove_all(cache);
  }
  fs::remove_all(warmCache);
  const Figures f = Summarise(first), t = Summarise(title);
  std::printf(
      "%-16s first frame  median %7.1f ms  min %7.1f ms | title, waits out  median %7.1f ms  min "
      "%7.1f ms\n",
      name, f.median, f.min, t.median, t.min);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::printf("%s, %d runs per case\n", PURSUIT_BINARY, runs);
  RunCase("headless cold", false, false, runs);
  RunCase("headless warm", false, true, runs);
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("window cases skipped: no $DISPLAY (run under xvfb-run)\n");
    return 0;
  }
  RunCase("window cold", true, false, runs);
  RunCase("window warm", true, true, runs);
  return 0;
}
