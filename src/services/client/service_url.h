#pragma once
// Where the HTTP client finds its server. HTTPS anywhere (with the system's trusted
// certificates checked); plain HTTP only to this machine (127.0.0.0/8, ::1, localhost),
// since a token or device secret sent in clear over a network is as good as given away.
#include <string>

namespace pursuit::games {

struct ServiceUrl {
  bool https = false;
  std::string host;
  int port = 0;
  std::string basePath;  // "" or "/prefix" without a trailing slash
  // "https://host:port" as the HTTP library wants it.
  std::string Origin() const;
};

// False, with the reason in `error`, for a malformed URL or plain HTTP to a host that
// is not loopback.
bool ParseServiceUrl(const std::string& url, ServiceUrl* out, std::string* error);

}  // namespace pursuit::games
