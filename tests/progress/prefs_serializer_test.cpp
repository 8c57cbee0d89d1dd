// Records in the preferences store: saved as Base64 text, loaded back whole;
// absent keys and damaged text load as nothing.
#include "progress/prefs_serializer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/store/prefs_system.h"

namespace pursuit {
namespace {

struct StoreWorld {
  World world;
  StoreWorld() { world.AddSystem<PrefsSystem>(); }
};

TEST(PrefsSerializerTest, RecordsRoundTripThroughTheStore) {
  StoreWorld w;
  SaveData save;
  save.cars.Set("OG", CarData(0, "OG", true, "YOUR FIRST CAR"));
  save.cars.Set("ÄLÄ", CarData(7, "ÄLÄ", false, ""));
  save.index = 7;
  PrefsSerializer::Save("MySaves", save);

  nrbf::TableData table;
  table.savedTable.emplace();
  table.savedTable->push_back(
      {std::string("MALL"), std::string("OG"), 12.5f, 40.f, 1, 2, 3, 4, 5, 6});
  PrefsSerializer::Save("TableData", table);

  nrbf::TrophyData trophies;
  trophies.savedTable.emplace();
  trophies.savedTable->push_back({std::string("BigTire"), 1, 2, 3, 4});
  PrefsSerializer::Save("TrophyData", trophies);

  const auto loadedSave = PrefsSerializer::Load<SaveData>("MySaves");
  ASSERT_TRUE(loadedSave);
  EXPECT_EQ(loadedSave->index, 7);
  EXPECT_TRUE(loadedSave->cars == save.cars);
  const auto loadedTable = PrefsSerializer::Load<nrbf::TableData>("TableData");
  ASSERT_TRUE(loadedTable && loadedTable->savedTable);
  ASSERT_EQ(loadedTable->savedTable->size(), 1u);
  EXPECT_EQ(loadedTable->savedTable->at(0).mapName, "MALL");
  EXPECT_FLOAT_EQ(loadedTable->savedTable->at(0).bestScore, 40.f);
  EXPECT_EQ(loadedTable->savedTable->at(0).games, 6);
  const auto loadedTrophies = PrefsSerializer::Load<nrbf::TrophyData>("TrophyData");
  ASSERT_TRUE(loadedTrophies && loadedTrophies->savedTable);
  EXPECT_EQ(loadedTrophies->savedTable->at(0).trophyName, "BigTire");
  EXPECT_EQ(loadedTrophies->savedTable->at(0).rarity, 4);

  // The stored text is plain Base64 of the stream, starting with its header record.
  EXPECT_EQ(Prefs::GetString("MySaves").substr(0, 4), "AAEA");
}

TEST(PrefsSerializerTest, AbsentWrongAndDamagedRecordsLoadAsNothing) {
  StoreWorld w;
  EXPECT_FALSE(PrefsSerializer::Load<SaveData>("MySaves"));
  Prefs::SetString("TableData", "this is not base64!");
  EXPECT_FALSE(PrefsSerializer::Load<nrbf::TableData>("TableData"));
  // A valid record of another type is refused, not misread.
  nrbf::TrophyData trophies;
  trophies.savedTable.emplace();
  PrefsSerializer::Save("TableData", trophies);
  EXPECT_FALSE(PrefsSerializer::Load<nrbf::TableData>("TableData"));
  // A record cut short.
  SaveData save;
  save.cars.Set("OG", CarData(0, "OG", true, "YOUR FIRST CAR"));
  std::string text = PrefsSerializer::Encode(save);
  Prefs::SetString("MySaves", text.substr(0, text.size() / 2));
  EXPECT_FALSE(PrefsSerializer::Load<SaveData>("MySaves"));
}

}  // namespace
}  // namespace pursuit
