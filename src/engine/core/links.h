#pragma once
// Opening a web page for the player (the store page, the agreement). Game code
// calls LinkOpener::OpenLink(url); the address comes from configuration, and
// only http:// and https:// addresses are ever handed on. The windowed front
// end adds a system that starts the desktop's browser; without one (headless
// runs, tests) the request is only logged.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/system.h"

namespace pursuit {

// An http:// or https:// address with a host, made of printable ASCII only
// (no spaces or control characters), at most 2048 characters.
bool IsOpenableLink(std::string_view url);

class LinkOpener : public WorldSystem {
 public:
  // Refuses anything IsOpenableLink does not accept, with a platform-log line.
  bool Open(std::string_view url);
  // Through the running world; false when it has no opener.
  static bool OpenLink(std::string_view url);
  // A link that turned out not to open (refused, or the browser helper
  // failed afterwards), once; the screen that asked shows its address instead.
  std::optional<std::string> TakeFailure();
  static std::optional<std::string> TakeFailedLink();

 protected:
  // Hands an accepted address on. The base only logs it (dev channel).
  virtual bool Launch(const std::string& url);
  void ReportFailure(std::string url) { failure_ = std::move(url); }

 private:
  std::optional<std::string> failure_;
};

}  // namespace pursuit
