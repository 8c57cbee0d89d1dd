/*
 * Splits the games server's URL into scheme, host, port and base path, and refuses one the client
 * must not use. ParseServiceUrl cuts the text up step by step and asks IsLoopback last, once the
 * host has passed its character check. The parts gather in a local value that is moved to the
 * caller only on success, so a failure writes nothing but the reason. Origin joins scheme, host
 * and port again and leaves the base path out.
 */
#include "services/client/service_url.h"

#include <cctype>
#include <charconv>

namespace pursuit::games {
namespace {

bool IsLoopback(const std::string& host) {
  // These spellings must match exactly: LOCALHOST or 0:0:0:0:0:0:0:1 is not taken for this
  // machine.
  if (host == "localhost" || host == "::1") return true;
  // 127.a.b.c as a dotted quad of numbers.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  // The bound includes the end of the text so that a trailing dot counts: 127.0.0.1. leaves start
  // at 10, its length, and the empty part there fails.
  for (size_t start = 0; start <= host.size();) {
    size_t end = host.find('.', start);
    if (end == std::string::npos) end = host.size();
    const std::string_view part(host.data() + start, end - start);
    int n = -1;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    if (part.empty() || ec != std::errc() || p != part.data() + part.size() || n > 255) {
      return false;
    }
    ++parts;
    start = end + 1;
  }
  return parts == 4;
}

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

}  // namespace

std::string ServiceUrl::Origin() const {
  // Only an IPv6 host can hold a colon here, and the parser stripped its brackets, so they go back
  // on: ::1 with port 8080 becomes [::1]:8080.
  const bool v6 = host.find(':') != std::string::npos;
  return std::string(https ? "https://" : "http://") + (v6 ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

bool ParseServiceUrl(const std::string& url, ServiceUrl* out, std::string* error) {
  auto fail = [&](std::string why) {
    *error = std::move(why);
    return false;
  };
  ServiceUrl u;
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    u.https = true;
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return fail("the games server URL must start with https:// (or http:// on this machine)");
  }
  const size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  u.basePath = slash == std::string::npos ? "" : rest.substr(slash);
  while (!u.basePath.empty() && u.basePath.back() == '/') u.basePath.pop_back();
  if (u.basePath.find_first_of("?#@") != std::string::npos) {
    return fail("the games server URL may not carry a query or fragment");
  }
  if (authority.find('@') != std::string::npos) {
    return fail("the games server URL may not carry a user name or password");
  }
  std::string portText;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return fail("unclosed [ in the games server URL");
    u.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return fail("malformed games server URL");
      portText = authority.substr(close + 2);
    }
    for (char c : u.host) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':') {
        return fail("malformed IPv6 address in the games server URL");
      }
    }
  } else {
    const size_t colon = authority.find(':');
    u.host = authority.substr(0, colon);
    if (colon != std::string::npos) portText = authority.substr(colon + 1);
    for (char c : u.host) {
      if (!IsHostChar(c)) return fail("malformed host name in the games server URL");
    }
  }
  if (u.host.empty()) return fail("the games server URL has no host");
  u.port = u.https ? 443 : 80;
  // A bare colon, as in "host:", leaves portText empty but still comes in here and fails, while no
  // colon at all keeps the default port. back() needs a non-empty authority, which the host check
  // above ensures.
  if (!portText.empty() || authority.back() == ':') {
    int n = 0;
    auto [p, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), n);
    if (ec != std::errc() || p != portText.data() + portText.size() || n < 1 || n > 65535) {
      return fail("the games server URL's port must be 1 to 65535");
    }
    u.port = n;
  }
  if (!u.https && !IsLoopback(u.host)) {
    return fail("plain http is refused for " + u.host +
                ": use https:// (plain http is only for a server on this machine)");
  }
  *out = std::move(u);
  return true;
}

}  // namespace pursuit::games
