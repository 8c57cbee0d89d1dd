/*
 * Limits requests per key with token buckets that are refilled by calculation when a key is used,
 * so no timer is needed. Take does the whole job under one mutex and calls MakeRoom when a new key
 * meets a full table.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pursuit::games {

size_t RateLimiter::size() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

// The caller must hold mutex_, which is not recursive.
void RateLimiter::MakeRoom(double now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double refilled = it->second.tokens + (now - it->second.updated) * rate_;
    it = refilled >= burst_ ? buckets_.erase(it) : std::next(it);
  }
  if (buckets_.size() < maxKeys_) return;
  // Every bucket is still draining (a flood of addresses): the oldest eighth goes, so the
  // next keys do not each pay for a scan of the table.
  std::vector<std::pair<double, std::string>> byAge;
  byAge.reserve(buckets_.size());
  for (const auto& [key, b] : buckets_) byAge.emplace_back(b.updated, key);
  const size_t drop = std::max<size_t>(1, byAge.size() / 8);
  std::nth_element(byAge.begin(), byAge.begin() + (drop - 1), byAge.end());
  for (size_t i = 0; i < drop; ++i) buckets_.erase(byAge[i].second);
}

std::optional<int> RateLimiter::Take(const std::string& key, double now) {
  if (!enabled()) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(key);
  if (it == buckets_.end()) {
    if (buckets_.size() >= maxKeys_) MakeRoom(now);
    it = buckets_.emplace(key, Bucket{burst_, now}).first;
  }
  Bucket& b = it->second;
  // Threads read the clock before they get the lock, so now can lie behind updated; the max keeps
  // time from running backwards.
  b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.updated) * rate_);
  b.updated = std::max(b.updated, now);
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return std::nullopt;
  }
  // With 0.25 tokens at 0.5 per second, 0.75 / 0.5 = 1.5 is rounded up to 2 seconds.
  return std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) / rate_)));
}

}  // namespace pursuit::games
