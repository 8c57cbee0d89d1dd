#include "server/rate_limiter.h"

#include <gtest/gtest.h>

namespace pursuit::games {
namespace {

TEST(RateLimiter, ABurstPassesThenWaitsAreCountedUntilTheBucketRefills) {
  RateLimiter limiter(2.0, 3.0);  // two a second, three at once
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(limiter.Take("a", 10.0)) << i;
  EXPECT_EQ(limiter.Take("a", 10.0), 1);  // half a second to the next token: 1 s
  EXPECT_FALSE(limiter.Take("b", 10.0));  // keys have their own buckets
  EXPECT_FALSE(limiter.Take("a", 10.5));  // one token back
  EXPECT_TRUE(limiter.Take("a", 10.5));
  EXPECT_FALSE(limiter.Take("a", 100.0));

  RateLimiter slow(0.1, 1.0);
  EXPECT_FALSE(slow.Take("a", 0.0));
  EXPECT_EQ(slow.Take("a", 0.0), 10);
  EXPECT_EQ(slow.Take("a", 5.0), 5);
}

TEST(RateLimiter, TheTableStaysBoundedUnderAFloodOfKeys) {
  RateLimiter limiter(1.0, 5.0, 64);
  for (int i = 0; i < 10000; ++i) limiter.Take("addr" + std::to_string(i), 0.0);
  EXPECT_LE(limiter.size(), 64u);
  // A key drained just now keeps its state while the table has room.
  for (int i = 0; i < 5; ++i) limiter.Take("x", 1.0);
  EXPECT_TRUE(limiter.Take("x", 1.0));
}

}  // namespace
}  // namespace pursuit::games
