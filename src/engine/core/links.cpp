/*
 * Checks web addresses and passes the accepted ones to the opener in the running world. OpenLink
 * finds that opener and calls Open, which tests the address before the virtual Launch gets it.
 * When Launch fails, the address waits in failure_ until it is taken or a newer failure replaces
 * it; a refused address is not kept there.
 */
#include "engine/core/links.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

constexpr size_t kMaxLinkLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == ':' || c == '[' || c == ']';
}

// The address as it may appear in a log line: short, with no control characters.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
  if (url.size() > kMaxLinkLength) return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes above ASCII are refused as well, so such characters in a path must arrive
    // percent-encoded.
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  // The host runs to the first '/', '?' or '#'; it must be there and look like one.
  const size_t end = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, end);
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.front() == ':') {
    return false;
  }
  for (char c : host) {
    // '@' is not a host character, so an address with a user name before the host is refused.
    if (!IsHostChar(c)) return false;
  }
  return true;
}

bool LinkOpener::Open(std::string_view url) {
  if (!IsOpenableLink(url)) {
    log::Platform("refused to open a link that is not an http(s) address: '{}'", Printable(url));
    return false;
  }
  if (Launch(std::string(url))) return true;
  ReportFailure(std::string(url));
  return false;
}

std::optional<std::string> LinkOpener::TakeFailure() {
  std::optional<std::string> f = std::move(failure_);
  // A moved-from optional still counts as holding a value; the reset makes each failure come out
  // only once.
  failure_.reset();
  return f;
}

std::optional<std::string> LinkOpener::TakeFailedLink() {
  World* w = World::current();
  LinkOpener* opener = w ? w->system<LinkOpener>() : nullptr;
  return opener ? opener->TakeFailure() : std::nullopt;
}

bool LinkOpener::OpenLink(std::string_view url) {
  World* w = World::current();
  LinkOpener* opener = w ? w->system<LinkOpener>() : nullptr;
  if (!opener) {
    log::Dev("no link opener: '{}' not opened", Printable(url));
    return false;
  }
  return opener->Open(url);
}

bool LinkOpener::Launch(const std::string& url) {
  log::Dev("would open link {}", url);
  // True counts as opened, so Open records no failure here.
  return true;
}

}  // namespace pursuit
