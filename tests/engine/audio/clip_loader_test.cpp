// The worker that makes clips: every job runs once, in order; the main thread
// takes what is finished without waiting; going away mid-work is safe.
#include "engine/audio/clip_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace pursuit {
namespace {

ClipPtr Clip(const std::string& name, size_t frames = 10) {
  return AudioClip::Create(name, 1, std::vector<float>(frames, 0.5f));
}

ClipLoader::Job MakeJob(std::string name) {
  return {name, [name](const ClipLoader::Hand& hand) { hand(name, Clip(name)); }};
}

TEST(ClipLoader, HandsOverEveryClipInTheOrderTheJobsWereGiven) {
  std::vector<ClipLoader::Job> jobs;
  for (int i = 0; i < 20; ++i) jobs.push_back(MakeJob("clip" + std::to_string(i)));
  // A job may hand over several clips, or none (a null clip is handed as such).
  jobs.push_back({"pair", [](const ClipLoader::Hand& hand) {
                    hand("a", Clip("a"));
                    hand("b", nullptr);
                  }});
  jobs.push_back({"nothing", [](const ClipLoader::Hand&) {}});
  ClipLoader loader(std::move(jobs));
  std::vector<std::string> got;
  // Taking while the worker runs, as frames do.
  while (!loader.finished()) {
    loader.TakeFinished([&](const std::string& name, const ClipPtr& clip) {
      got.push_back(name);
      if (name != "b") {
        EXPECT_EQ(clip->name(), name);
      }
    });
  }
  ASSERT_EQ(got.size(), 22u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(got[i], "clip" + std::to_string(i));
  EXPECT_EQ(got[20], "a");
  EXPECT_EQ(got[21], "b");
}

TEST(ClipLoader, WaitAllThenTakeGivesTheWholeBank) {
  ClipLoader loader({MakeJob("x"), MakeJob("y")});
  loader.WaitAll();
  EXPECT_FALSE(loader.finished());  // made, not yet taken
  int count = 0;
  loader.TakeFinished([&](const std::string&, const ClipPtr&) { ++count; });
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(loader.finished());
  loader.WaitAll();  // done already: returns at once
}

TEST(ClipLoader, GoingAwayMidWorkLetsTheRunningJobEndAndSkipsTheRest) {
  std::atomic<int> ran{0};
  std::atomic<bool> inFirst{false};
  std::vector<ClipLoader::Job> jobs;
  jobs.push_back({"slow", [&](const ClipLoader::Hand& hand) {
                    inFirst = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    ++ran;
                    hand("slow", Clip("slow"));
                  }});
  for (int i = 0; i < 5; ++i) jobs.push_back({"later", [&](const ClipLoader::Hand&) { ++ran; }});
  {
    ClipLoader loader(std::move(jobs));
    while (!inFirst) std::this_thread::yield();
  }
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace pursuit
