// Streams laid out the way other runtimes and older builds write them must load.
#include "progress/nrbf/reader.h"
#include "progress/nrbf/records.h"
#include "progress/nrbf/stream_bytes.h"
#include "progress/nrbf/writer.h"

#include <gtest/gtest.h>

namespace pursuit::nrbf::test {
namespace {

const std::string kOtherGame = "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
const std::string kOldCore = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[[System.String, " + kOldCore +
                          "],[CarData, " + kOtherGame + "]]";
const std::string kOldComparer =
    "System.Collections.Generic.EqualityComparer`1+DefaultComparer[[System.String, " + kOldCore + "]]";

void CarClassRecord(Bytes& s, int32_t id, int32_t library) {
  s.U8(5).I32(id).Str("CarData").I32(13);
  for (const char* m : {"index", "games", "myName", "odometer", "timeRecord", "crashRecord",
                        "distanceRecord", "itemsPicked", "specialsFound", "totalTime",
                        "totalCrashCount", "unlockDescription", "unlocked"}) {
    s.Str(m);
  }
  s.Hex("00 00 01 00 00 00 00 00 00 00 00 01 00");
  s.Hex("08 08 08 0b 08 0b 08 08 0b 08 01").I32(library);
}

// Objects out of order (the root after the car it leads to), a reference to a string
// that comes later, a struct with a positive id, a comparer of another kind with a
// member of its own, a library announced inside an array, other versions everywhere.
TEST(NrbfReaderVariants, DirectoryFromAnotherRuntime) {
  Bytes s;
  s.Header(1);
  s.Library(3, kOtherGame);
  CarClassRecord(s, 5, 3);  // CarData 5 first
  s.Hex("07000000 02000000 09 14000000 00000000");  // index 7, games 2, myName -> 20 (later)
  s.Hex("00000000 00000000 00000000 00000000 00000000 0000c03f 00000000");  // ... totalTime 1.5
  s.Hex("0a 01");                                   // unlockDescription null, unlocked
  s.U8(5).I32(1).Str("SaveData").I32(2).Str("cars").Str("index").Hex("03 00");
  s.Str("System.Collections.Generic.Dictionary`2[[System.String, " + kOldCore + "],[CarData, " +
        kOtherGame + "]]");
  s.Hex("08").I32(3).Hex("09 02000000 07000000");  // cars -> 2, index 7
  s.U8(4).I32(2).Str("System.Collections.Generic.Dictionary`2[[x]]").I32(4);
  s.Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs").Hex("00 03 00 03");
  s.Hex("08").Str(kOldComparer).Hex("08").Str(kPair + "[]");
  s.Hex("01000000 09 04000000 03000000 09 06000000");
  s.U8(4).I32(4).Str(kOldComparer).I32(1).Str("_ignoreCase").Hex("00 01 00");  // comparer, one bool
  s.Hex("07 06000000 00 01000000 01000000 03").Str(kPair);  // the pairs: BinaryArray of 1
  s.Library(10, "SomethingElse, Version=9.9.9.9");          //   a library between elements
  s.U8(4).I32(7).Str(kPair).I32(2).Str("key").Str("value").Hex("01 04").Str("CarData").I32(3);
  s.Hex("06 14000000").Str("OG").Hex("09 05000000");        //   key "OG" (id 20), value -> 5
  s.End();

  auto read = DecodeSaveData(s.b);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->index, 7);
  ASSERT_TRUE(read->cars.has_value());
  ASSERT_EQ(read->cars->size(), 1u);
  const CarEntry& og = (*read->cars)[0];
  EXPECT_EQ(og.key, "OG");
  EXPECT_EQ(og.car.myName, "OG");
  EXPECT_EQ(og.car.index, 7);
  EXPECT_EQ(og.car.games, 2);
  EXPECT_FLOAT_EQ(og.car.totalTime, 1.5f);
  EXPECT_FALSE(og.car.unlockDescription.has_value());
  EXPECT_TRUE(og.car.unlocked);
  EXPECT_EQ(read->carsShape, (DictionaryShape{1, 3}));
}

// Older writers put every unused list slot as its own null and repeat metadata.
TEST(NrbfReaderVariants, ListWithNullsOneByOne) {
  const std::string list = "System.Collections.Generic.List`1[[TableEntry, " + kOtherGame + "]]";
  Bytes s;
  s.Header(1).Library(2, kOtherGame);
  s.U8(5).I32(1).Str("TableData").I32(1).Str("savedTable").Hex("03").Str(list).I32(2).Hex("09 03000000");
  s.U8(4).I32(3).Str(list).I32(3).Str("_items").Str("_size").Str("_version").Hex("04 00 00");
  s.Str("TableEntry[]").I32(2).Hex("08 08 09 04000000 02000000 05000000");
  s.Hex("07 04000000 00 01000000 04000000 04").Str("TableEntry").I32(2);
  s.Hex("09 05000000 09 06000000 0a 0a");  // two rows, then one ObjectNull per empty slot
  s.U8(5).I32(5).Str("TableEntry").I32(10);
  for (const char* m : {"mapName", "carName", "latestTimeScore", "bestScore", "diamond", "platinum",
                        "gold", "silver", "bronze", "games"}) {
    s.Str(m);
  }
  s.Hex("01 01 00 00 00 00 00 00 00 00 0b 0b 08 08 08 08 08 08").I32(2);
  s.Hex("06 07000000").Str("MALL").Hex("06 08000000").Str("OG");
  s.Hex("00000000 0000f041 00000000 00000000 01000000 00000000 00000000 01000000");  // best 30
  s.Hex("01 06000000 05000000");  // second row: ClassWithId 6 with metadata 5
  s.Hex("09 07000000 0a 00000000 00004842 01000000 00000000 00000000 00000000 00000000 01000000");
  s.End();

  auto read = DecodeTableData(s.b);
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_EQ(read->savedTable->size(), 2u);
  const TableEntry& second = (*read->savedTable)[1];
  EXPECT_EQ(second.mapName, "MALL");
  EXPECT_FALSE(second.carName.has_value());
  EXPECT_FLOAT_EQ(second.bestScore, 50.0f);
  EXPECT_EQ(second.diamond, 1);
  EXPECT_EQ(read->savedTableShape, (ListShape{4, 5}));
}

// A car record of an older build without some members, plus one we do not know.
TEST(NrbfReaderVariants, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
  SaveData save;
  save.cars.emplace();
  CarData car;
  car.myName = "OG";
  car.specialsFound = 9;
  car.unlocked = true;
  save.cars->push_back({"OG", car});
  Document doc = ToDocument(save);
  for (Object& o : doc.objects) {
    auto* c = std::get_if<ClassObject>(&o.body);
    if (!c || c->name != "CarData") continue;
    for (const char* gone : {"specialsFound", "unlocked"}) {
      const int i = c->Find(gone);
      c->memberNames.erase(c->memberNames.begin() + i);
      c->memberTypes.erase(c->memberTypes.begin() + i);
      c->values.erase(c->values.begin() + i);
    }
    c->Add("paintJob", MemberType::Of(PrimitiveType::Int64), Primitive::Int64(5));
  }
  auto bytes = Write(doc);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  auto read = DecodeSaveData(*bytes);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ((*read->cars)[0].car.specialsFound, 0);
  EXPECT_FALSE((*read->cars)[0].car.unlocked);
  EXPECT_EQ((*read->cars)[0].car.myName, "OG");
}

TEST(NrbfReaderVariants, DirectoryEntryWithoutACarIsRefused) {
  SaveData save;
  save.cars.emplace();
  save.cars->push_back({"OG", CarData{}});
  Document doc = ToDocument(save);
  for (Object& o : doc.objects) {
    auto* c = std::get_if<ClassObject>(&o.body);
    if (c && c->Find("value") >= 0) c->values[size_t(c->Find("value"))] = Null{};
  }
  auto read = DecodeSaveData(*Write(doc));
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().find("car entry 'OG' is not a record"), std::string::npos) << read.error();
}

}  // namespace
}  // namespace pursuit::nrbf::test
