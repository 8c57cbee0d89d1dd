/*
 * Builds each log event as a single JSON line and writes it to standard error. Lines below the
 * minimum level are dropped before any formatting, and a mutex keeps lines from different threads
 * apart.
 */
#include "server/server_log.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace pursuit::games {
namespace {

const char* LevelName(ServerLog::Level level) {
  switch (level) {
    case ServerLog::Level::Debug:
      return "debug";
    case ServerLog::Level::Info:
      return "info";
    case ServerLog::Level::Warn:
      return "warn";
    case ServerLog::Level::Error:
      return "error";
  }
  return "info";
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  // gmtime_r fills a local tm, where gmtime would share one between threads; this runs outside the
  // lock.
  std::tm tm{};
  gmtime_r(&t, &tm);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

}  // namespace

void ServerLog::Write(Level level, std::string_view event, nlohmann::json fields) {
  if (!Enabled(level)) return;
  nlohmann::json line = {{"ts", UtcNow()}, {"level", LevelName(level)}, {"event", event}};
  // Merged last, so a field called ts, level or event replaces the standard one.
  if (fields.is_object()) line.update(fields);
  // Paths and messages from clients may hold any bytes; they are written replaced.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Taken after the text is ready, so threads wait only for the output.
  std::lock_guard lock(mutex_);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace pursuit::games
