#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace pursuit::log {
namespace {
// The sound bank's worker thread logs too: lines go out one at a time.
std::atomic<bool> gDevEnabled{false};
std::mutex gMutex;
Sink gSink;

void Emit(std::string_view channel, std::string_view line) {
  std::lock_guard lock(gMutex);
  if (gSink) {
    gSink(channel, line);
    return;
  }
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(channel.size()), channel.data(),
               static_cast<int>(line.size()), line.data());
}
}  // namespace

void SetDevEnabled(bool on) { gDevEnabled = on; }
bool DevEnabled() { return gDevEnabled; }
void SetSink(Sink sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}
void WriteDev(std::string_view line) {
  if (gDevEnabled) Emit("dev", line);
}
void WritePlatform(std::string_view line) { Emit("platform", line); }

}  // namespace pursuit::log
