#pragma once
// Structured log lines: one JSON object per line on standard error, with a UTC time,
// a level and an event name, so a log collector can read them without patterns.
// Never given tokens, secrets or passwords.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

namespace pursuit::games {

class ServerLog {
 public:
  enum class Level { Debug, Info, Warn, Error };

  explicit ServerLog(Level minimum = Level::Info) : minimum_(minimum) {}

  void Write(Level level, std::string_view event, nlohmann::json fields = nlohmann::json::object());
  void Info(std::string_view event, nlohmann::json fields = nlohmann::json::object()) {
    Write(Level::Info, event, std::move(fields));
  }
  void Warn(std::string_view event, nlohmann::json fields = nlohmann::json::object()) {
    Write(Level::Warn, event, std::move(fields));
  }
  void Error(std::string_view event, nlohmann::json fields = nlohmann::json::object()) {
    Write(Level::Error, event, std::move(fields));
  }
  bool Enabled(Level level) const { return level >= minimum_; }

 private:
  Level minimum_;
  std::mutex mutex_;
};

}  // namespace pursuit::games
