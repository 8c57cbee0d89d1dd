#pragma once
// Token buckets by key (a client address or a session token's hash): each key may make
// `burst` requests at once and `ratePerSecond` on average. A refused request learns how
// long until the bucket holds one token again, for the 429's Retry-After. The table is
// bounded: when it is full, buckets that have refilled completely are forgotten (they
// behave exactly like new ones), and if none has, the oldest is.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace pursuit::games {

class RateLimiter {
 public:
  RateLimiter(double ratePerSecond, double burst, size_t maxKeys = 100000)
      : rate_(ratePerSecond), burst_(burst), maxKeys_(maxKeys) {}

  // Nothing when allowed; else whole seconds to wait (at least 1).
  std::optional<int> Take(const std::string& key, double nowSeconds);

  bool enabled() const { return rate_ > 0.0; }
  size_t size() const;

 private:
  struct Bucket {
    double tokens;
    double updated;
  };
  void MakeRoom(double now);

  double rate_, burst_;
  size_t maxKeys_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace pursuit::games
