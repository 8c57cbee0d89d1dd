// The typed records: what round-trips, and which strings the graphs share.
#include "progress/nrbf/base64.h"
#include "progress/nrbf/records.h"
#include "progress/nrbf/writer.h"

#include <gtest/gtest.h>

namespace pursuit::nrbf::test {
namespace {

// The string objects the record's string members point at, in member order.
std::vector<Value> StringMembers(const Document& doc, std::string_view cls, std::string_view member) {
  // Results come in the order of doc.objects, so index n belongs to the n-th object of that class.
  // The class must have the member, because the result of Find is used as an index without a
  // check.
  std::vector<Value> out;
  for (const Object& o : doc.objects) {
    const auto* c = std::get_if<ClassObject>(&o.body);
    if (c && c->name == cls) out.push_back(c->values[size_t(c->Find(member))]);
  }
  return out;
}

// Counts only objects that have a "key" member, in document order, so entry n lines up with the
// n-th key pair. With fewer pairs the result is Null.
Value KeyOf(const Document& doc, size_t entry) {
  size_t seen = 0;
  for (const Object& o : doc.objects) {
    const auto* c = std::get_if<ClassObject>(&o.body);
    // The count goes up only when Find succeeds, since && stops before seen++ for objects without
    // a key.
    if (c && c->Find("key") >= 0 && seen++ == entry) return c->values[size_t(c->Find("key"))];
  }
  return Null{};
}

// Values are compared here by the string object they point at, not by text: two equal descriptions
// must come out unequal, while a key and the name it shares must come out equal.
TEST(NrbfRecords, DirectoryStringsAreSharedAsTheGameSharesThem) {
  SaveData save;
  save.cars.emplace();
  for (const char* name : {"OG", "MUSCLE", "HEARSE"}) {
    CarData c;
    c.myName = name;
    c.unlockDescription = "LOCKED\n\nHIDDEN INSIDE WARP ZONE";  // equal texts, separate strings
    save.cars->push_back({name, c});
  }
  (*save.cars)[2].car.unlockDescription = std::string();
  (*save.cars)[2].car.myName = std::string();  // key stays "HEARSE"
  const Document doc = ToDocument(save);
  const auto names = StringMembers(doc, "CarData", "myName");
  const auto descriptions = StringMembers(doc, "CarData", "unlockDescription");
  EXPECT_EQ(names[0], KeyOf(doc, 0));                // the key is the car's name
  EXPECT_EQ(names[1], KeyOf(doc, 1));
  EXPECT_NE(names[2], KeyOf(doc, 2));                // a name that differs is its own string
  EXPECT_NE(descriptions[0], descriptions[1]);       // made at run time: not shared
  EXPECT_EQ(names[2], descriptions[2]);              // the one empty string
}

// Unlike the directory's descriptions, equal texts in the table must lead to one string object.
// Rows 0 and 2 both name "OG", so their carName values match although another car sits between
// them.
TEST(NrbfRecords, TableStringsAreSharedByValue) {
  TableData table;
  table.savedTable.emplace();
  for (const char* car : {"OG", "MUSCLE", "OG"}) {
    TableEntry e;
    e.mapName = "MALL";
    e.carName = car;
    table.savedTable->push_back(e);
  }
  const Document doc = ToDocument(table);
  const auto maps = StringMembers(doc, "TableEntry", "mapName");
  const auto cars = StringMembers(doc, "TableEntry", "carName");
  EXPECT_EQ(maps[0], maps[1]);
  EXPECT_EQ(maps[1], maps[2]);
  EXPECT_EQ(cars[0], cars[2]);
  EXPECT_NE(cars[0], cars[1]);
}

// A shape is the bookkeeping beside the items: capacity and version for a list, version and bucket
// count for a dictionary. The numbers chosen differ from the item counts, so a shape made up from
// the size would be noticed.
TEST(NrbfRecords, CollectionShapesSurviveAReadAndAWrite) {
  TrophyData trophies;
  trophies.savedTable = std::vector<Trophy>(3);
  trophies.savedTableShape = {10, 17};  // made with room for ten, changed 17 times
  auto readTrophies = DecodeTrophyData(Encode(trophies));
  ASSERT_TRUE(readTrophies.ok()) << readTrophies.error();
  EXPECT_EQ(readTrophies->savedTableShape, (ListShape{10, 17}));
  EXPECT_EQ(readTrophies->savedTable->size(), 3u);
  // The rows were default-made, so these are the defaults of Trophy, carried through the stream.
  EXPECT_EQ((*readTrophies->savedTable)[2].trophyName, "TROPHY");
  EXPECT_EQ((*readTrophies->savedTable)[2].stage, -1);

  SaveData save;
  save.cars.emplace();
  save.cars->push_back({"OG", CarData{}});
  // One add would give 3 buckets, so reading back 7 shows that the stored count is kept.
  save.carsShape = {5, 7};  // entries removed and added again
  auto readSave = DecodeSaveData(Encode(save));
  ASSERT_TRUE(readSave.ok()) << readSave.error();
  EXPECT_EQ(readSave->carsShape, (DictionaryShape{5, 7}));
  EXPECT_EQ(Encode(*readSave), Encode(save));
}

// Counters as other files may hold them: negative versions (the runtime's counter wraps)
// and a table that claims no buckets yet lists its entries. The entries are kept, and
// what was read is what gets written: a second read gives the same record and shape.
TEST(NrbfRecords, OddCollectionCountersAreKeptStable) {
  // version and hashSize are put into the file, and expected is what decoding must report for
  // them.
  struct Case {
    const char* name;
    int32_t version;
    int32_t hashSize;
    DictionaryShape expected;
  };
  // Versions pass through unchanged. A bucket count of zero or less becomes 3, the size two added
  // entries would need, but a positive count stays even when it is too small: 1 for two entries
  // remains 1.
  const Case cases[] = {{"negative version", -5, 3, {-5, 3}},
                        {"wrapped version", INT32_MIN, 3, {INT32_MIN, 3}},
                        {"no buckets", 8, 0, {8, 3}},
                        {"negative buckets", 2, -9, {2, 3}},
                        {"fewer buckets than entries", 2, 1, {2, 1}}};
  SaveData save;
  save.cars.emplace();
  save.cars->push_back({"OG", CarData{}});
  save.cars->push_back({"MUSCLE", CarData{}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew in each round, so one case's counters cannot reach the next.
    Document doc = ToDocument(save);
    for (Object& o : doc.objects) {  // the directory's counters, as the file has them
      auto* dict = std::get_if<ClassObject>(&o.body);
      if (!dict || dict->Find("HashSize") < 0) continue;
      dict->values[size_t(dict->Find("Version"))] = Primitive::Int32(c.version);
      dict->values[size_t(dict->Find("HashSize"))] = Primitive::Int32(c.hashSize);
    }
    auto file = Write(doc);
    ASSERT_TRUE(file.ok()) << file.error();
    auto first = DecodeSaveData(*file);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_EQ(first->cars->size(), 2u);
    EXPECT_EQ(first->carsShape, c.expected);
    const std::vector<uint8_t> written = Encode(*first);
    auto second = DecodeSaveData(written);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_EQ(second->carsShape, first->carsShape);
    EXPECT_EQ(second->cars->size(), 2u);
    // After one read the counters have settled: a file with 0 buckets is read as 3, written as 3
    // and read as 3 again, giving the same bytes.
    EXPECT_EQ(Encode(*second), written);
  }

  TrophyData trophies;
  trophies.savedTable = std::vector<Trophy>(3);
  // For lists a negative version goes through Encode directly, without changing the document.
  trophies.savedTableShape = {ListShape{4, -4}};
  auto read = DecodeTrophyData(Encode(trophies));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->savedTableShape, (ListShape{4, -4}));
}

// Buckets grow in steps, each time to a prime at least twice the old size: 3, 7, 17, 37, 89, 197.
// That is why 63 adds give 89 and not 71, the nearest prime above 63. Lists start at 4 and double,
// so 50 adds end at 64.
TEST(NrbfRecords, CountersFollowTheRuntimesGrowth) {
  EXPECT_EQ(DictionaryHashSizeAfterAdds(0), 0);
  EXPECT_EQ(DictionaryHashSizeAfterAdds(1), 3);
  EXPECT_EQ(DictionaryHashSizeAfterAdds(3), 3);
  EXPECT_EQ(DictionaryHashSizeAfterAdds(4), 7);
  EXPECT_EQ(DictionaryHashSizeAfterAdds(63), 89);
  EXPECT_EQ(DictionaryHashSizeAfterAdds(90), 197);
  EXPECT_EQ(ListCapacityAfterAdds(0), 0);
  EXPECT_EQ(ListCapacityAfterAdds(1), 4);
  EXPECT_EQ(ListCapacityAfterAdds(5), 8);
  EXPECT_EQ(ListCapacityAfterAdds(50), 64);
}

TEST(NrbfRecords, StoredAsBase64TextAndBack) {
  TableData table;
  table.savedTable = std::vector<TableEntry>(2);
  (*table.savedTable)[0].mapName = "WINTER";
  (*table.savedTable)[1].bestScore = 119.99f;
  const std::string text = EncodeBase64(Encode(table));
  auto bytes = DecodeBase64(text);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  auto read = DecodeTableData(*bytes);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ((*read->savedTable)[0].mapName, "WINTER");
  // Exact comparison is right here: the float's bits are stored, so nothing is rounded on the way.
  EXPECT_EQ((*read->savedTable)[1].bestScore, 119.99f);
}

TEST(NrbfBase64, StandardVectors) {
  // Lengths 0 to 6 cover each remainder of three: one byte left over ends in "==", two in "=",
  // none without padding.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    const std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(EncodeBase64(bytes), encoded);
    auto back = DecodeBase64(encoded);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, bytes);
  }
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[size_t(i)] = uint8_t(i);
  auto back = DecodeBase64(EncodeBase64(all));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, all);
  // The bits split into 62, 63 and 60, which are '+', '/' and '8'. This pins the two symbols that
  // are neither letters nor digits.
  EXPECT_EQ(EncodeBase64(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(NrbfBase64, WhitespaceIsSkippedAndDamageRefused) {
  // Whitespace stands before, between and after the groups and must not count towards their four
  // characters.
  auto spaced = DecodeBase64(" Zm9v\r\nYmFy\t");
  ASSERT_TRUE(spaced.ok());
  EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foobar");
  // In order: padding too short, padding absent, a foreign character, data after the padding, a
  // character after '=' within a group, a lone character with only six bits, and padding alone.
  for (const char* bad : {"Zg=", "Zm9", "Z@==", "Zg==Zg==", "Zm=v", "Z===", "===="}) {
    EXPECT_FALSE(DecodeBase64(bad).ok()) << bad;
  }
}

}  // namespace
}  // namespace pursuit::nrbf::test
