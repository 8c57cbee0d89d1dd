// The table of stored keys against the game that uses them: every key the
// game reads, tests, writes or removes during real play (boot, menus, a run
// on each stage with its game overs and restarts) is in the table, and every
// key it left in the store holds the type the table gives.
#include "progress/pref_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "content/boot_scenes.h"
#include "engine/store/prefs.h"
#include "progress/zq_data.h"
#include "support/headless_game.h"

namespace pursuit {
namespace {

std::set<std::string>& KeysSeen() {
  static std::set<std::string> keys;
  return keys;
}

void Record(std::string_view key) { KeysSeen().emplace(key); }

// The table entry a stored key belongs to, or null.
const PrefKey* Entry(std::string_view key) {
  for (const PrefKey& k : pref::kAll) {
    if (k.family == PrefKey::single) {
      if (key == k.name) return &k;
      continue;
    }
    for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
      const std::string index = std::to_string(stage);
      const std::string_view stageKey = ZQData::stageKeys[static_cast<size_t>(stage)];
      if (key == k.For(index) || (k.family == PrefKey::stageAfter && key == k.For(stageKey)))
        return &k;
    }
  }
  return nullptr;
}

bool StoredAs(const PrefsStore& store, std::string_view key, PrefType type) {
  switch (type) {
    case PrefType::Int: {
      constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
      return store.GetInt(key, kNone) != kNone;
    }
    case PrefType::Float:
      return !std::isnan(store.GetFloat(key, std::numeric_limits<float>::quiet_NaN()));
    case PrefType::String:
      return store.FindString(key) != nullptr;
  }
  return false;
}

class PrefKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeysSeen().clear();
    Prefs::WatchKeys(&Record);
  }
  void TearDown() override { Prefs::WatchKeys(nullptr); }

  // Plays `seconds` of the game with the built-in driver, from the boot chain
  // or the quick start, then checks the types of what the store holds.
  void Play(int stage, bool toMenus, bool fromBoot, double seconds) {
    World world;
    Input& input = testing::AddHeadlessServices(world, {false, false, false});
    if (fromBoot) {
      game::RegisterScenes(world);
      content::RegisterQuickStart(world, stage, 0, toMenus);
      ASSERT_TRUE(world.LoadSceneNow(content::kFirstScene));
    } else {
      ASSERT_TRUE(testing::LoadQuickStart(world, stage, 0, toMenus));
    }
    Autopilot pilot;
    const int frames = static_cast<int>(seconds / testing::kGameFrame);
    for (int i = 0; i < frames; ++i) testing::PlayFrame(world, input, &pilot);
    const PrefsStore* store = Prefs::Get();
    ASSERT_NE(store, nullptr);
    for (const std::string& key : KeysSeen()) {
      const PrefKey* entry = Entry(key);
      if (!entry || !store->HasKey(key)) continue;
      EXPECT_TRUE(StoredAs(*store, key, entry->type)) << "\"" << key << "\" holds another type";
    }
  }
};

TEST_F(PrefKeysTest, EveryKeyThePlayUsesIsInTheTable) {
  Play(0, false, true, 5.0);  // the boot chain
  Play(0, true, false, 5.0);  // the title and menus
  for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    Play(stage, false, false, 60.0);
  }
  ASSERT_FALSE(KeysSeen().empty());
  EXPECT_TRUE(KeysSeen().contains("BestTime")) << "the runs reached a game over";
  for (const std::string& key : KeysSeen())
    EXPECT_NE(Entry(key), nullptr) << "\"" << key << "\" is used but not in the table";
}

TEST(PrefKeyTable, NoKeyIsListedTwice) {
  std::set<std::pair<std::string_view, PrefKey::Family>> names;
  for (const PrefKey& k : pref::kAll)
    EXPECT_TRUE(names.emplace(k.name, k.family).second) << "\"" << k.name << "\" listed twice";
}

}  // namespace
}  // namespace pursuit
