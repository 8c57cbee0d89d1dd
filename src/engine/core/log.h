#pragma once
// Two log channels. The development channel carries the many diagnostic lines of
// the game and is silent unless --dev-log turns it on; the platform channel
// carries the few lines that matter in the field and always goes to stderr.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace pursuit::log {

void SetDevEnabled(bool on);
bool DevEnabled();

// Where lines go; tests capture them. Null restores stderr.
using Sink = std::function<void(std::string_view channel, std::string_view line)>;
void SetSink(Sink sink);

void WriteDev(std::string_view line);
void WritePlatform(std::string_view line);

template <typename... Args>
void Dev(fmt::format_string<Args...> f, Args&&... args) {
  if (DevEnabled()) WriteDev(fmt::format(f, std::forward<Args>(args)...));
}

template <typename... Args>
void Platform(fmt::format_string<Args...> f, Args&&... args) {
  WritePlatform(fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace pursuit::log
