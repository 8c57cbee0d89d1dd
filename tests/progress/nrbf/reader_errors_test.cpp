// Damaged and hostile streams: each is refused with a reason, nothing crashes, nothing
// is read out of bounds (this file is meant to run under the sanitizers too).
#include "progress/nrbf/reader.h"
#include "progress/nrbf/records.h"
#include "progress/nrbf/stream_bytes.h"

#include <gtest/gtest.h>

#include <random>

namespace pursuit::nrbf::test {
namespace {

struct BadStream {
  const char* name;
  Bytes bytes;
  const char* message;
};

// Names are copied for every use: a 64 KB library named by 300 members, or a class with
// a 64 KB member name repeated by 300 ClassWithId records, would each cost ~20 MB from
// ~66 KB of stream (and gigabytes from a few megabytes).
const std::string kLongName(64 * 1024, 'n');

Bytes LongLibraryForEveryMember() {
  Bytes s;
  s.Header(1).Library(2, kLongName).U8(5).I32(1).Str("C").I32(300);
  for (int i = 0; i < 300; ++i) s.Str("m");
  for (int i = 0; i < 300; ++i) s.U8(4);
  for (int i = 0; i < 300; ++i) s.Str("T").I32(2);
  s.I32(2);
  for (int i = 0; i < 300; ++i) s.U8(10);
  return s.End();
}

Bytes LongMemberNameRepeated() {
  Bytes s;
  s.Header(1).U8(4).I32(1).Str("C").I32(1).Str(kLongName).Hex("00 08 00000000");
  s.Hex("10 02000000 2c010000");  // object[300] holding the copies
  for (int i = 0; i < 300; ++i) s.U8(1).I32(3 + i).I32(1).I32(i);
  return s.End();
}

std::vector<BadStream> BadStreams() {
  std::vector<BadStream> c;
  c.push_back({"empty", Bytes(), "stream ends"});
  c.push_back({"not a stream", Bytes().Hex("05 01000000"), "not a binary object stream"});
  c.push_back({"version 2.0", Bytes().Hex("00 01000000 ffffffff 02000000 00000000 0b"), "version"});
  c.push_back({"no MessageEnd", Bytes().Header(1).Hex("06 01000000 01 41"), "MessageEnd"});
  c.push_back({"bytes after the end", Bytes().Header(1).Hex("06 01000000 01 41 0b 00"), "follow the end"});
  c.push_back({"root never defined", Bytes().Header(7).Hex("06 01000000 01 41 0b"), "root object id 7"});
  c.push_back({"reference to nothing",
               Bytes().Header(1).Hex("10 01000000 01000000 09 05000000 0b"), "never defines"});
  c.push_back({"id defined twice", Bytes().Header(1).Hex("06 01000000 01 41 06 01000000 01 42 0b"),
               "defined twice"});
  c.push_back({"id zero", Bytes().Header(1).Hex("06 00000000 01 41 0b"), "reserved"});
  c.push_back({"ClassWithId without metadata", Bytes().Header(1).Hex("01 01000000 09000000 0b"),
               "no earlier class record"});
  c.push_back({"unknown library",
               Bytes().Header(1).Hex("05 01000000 01 43 00000000 03000000 0b"), "before any BinaryLibrary"});
  c.push_back({"huge member count", Bytes().Header(1).Hex("04 01000000 01 43 ffffff7f 0b"), "members"});
  c.push_back({"negative member count", Bytes().Header(1).Hex("04 01000000 01 43 ffffffff 0b"), "members"});
  c.push_back({"string longer than the stream", Bytes().Header(1).Hex("06 01000000 ff 01 41 0b"), "claims"});
  c.push_back({"length of more than 31 bits",
               Bytes().Header(1).Hex("06 01000000 ff ff ff ff 7f 0b"), "31 bits"});
  c.push_back({"primitive array longer than the stream",
               Bytes().Header(1).Hex("0f 01000000 ffffff0f 09 0b"), "needs"});
  c.push_back({"negative array length", Bytes().Header(1).Hex("11 01000000 ffffffff 0b"), "array length"});
  c.push_back({"null run past the end",
               Bytes().Header(1).Hex("11 01000000 02000000 0d 03 0b"), "run of 3 nulls"});
  c.push_back({"empty null run", Bytes().Header(1).Hex("11 01000000 02000000 0e 00000000 0b"), "run of 0"});
  c.push_back({"null run for a member",
               Bytes().Header(1).Hex("04 01000000 01 43 01000000 01 6d 01 0d 02 0b"), "one member value"});
  c.push_back({"billions of folded nulls",
               Bytes().Header(1).Hex("10 01000000 00ca9a3b 0e 00ca9a3b 0b"), "elements in all"});
  c.push_back({"untyped class record",
               Bytes().Header(1).Hex("02 01000000 01 43 00000000 0b"), "not supported"});
  c.push_back({"Boolean that is neither 0 nor 1",
               Bytes().Header(1).Hex("0f 01000000 01000000 01 02 0b"), "Boolean"});
  c.push_back({"member type out of range",
               Bytes().Header(1).Hex("04 01000000 01 43 01000000 01 6d 09 0b"), "not a member type"});
  c.push_back({"primitive type out of range",
               Bytes().Header(1).Hex("04 01000000 01 43 01000000 01 6d 00 04 0b"), "not a primitive"});
  c.push_back({"array rank 0", Bytes().Header(1).Hex("07 01000000 02 00000000 0b"), "rank 0"});
  c.push_back({"array shape out of range", Bytes().Header(1).Hex("07 01000000 09 01000000 0b"), "shape"});
  c.push_back({"broken Char", Bytes().Header(1).Hex("0f 01000000 01000000 03 ff 0b"), "Char"});
  c.push_back({"reference at the top level", Bytes().Header(1).Hex("09 01000000 0b"), "unexpected record"});
  c.push_back({"remoting call", Bytes().Header(1).Hex("15 0b"), "unexpected record MethodCall"});
  // A struct inside a struct inside ... 100 levels down.
  Bytes deep;
  deep.Header(1);
  for (int i = 0; i < 100; ++i) {
    deep.U8(4).I32(-(i + 1)).Str("S").I32(1).Str("s").U8(2);
  }
  deep.U8(10).End();
  c.push_back({"structs nested 100 deep", deep, "nest deeper"});
  c.push_back({"one long library name for every member", LongLibraryForEveryMember(), "names repeated"});
  c.push_back({"one long member name repeated by ClassWithId", LongMemberNameRepeated(), "names repeated"});
  return c;
}

TEST(NrbfReaderErrors, DamagedStreamsAreRefusedWithAReason) {
  for (const BadStream& c : BadStreams()) {
    auto read = Read(c.bytes.b);
    ASSERT_FALSE(read.ok()) << c.name;
    EXPECT_NE(read.error().find(c.message), std::string::npos) << c.name << ": " << read.error();
    EXPECT_EQ(read.error().rfind("offset ", 0), 0u) << c.name << ": " << read.error();
  }
}

// The streams above are well formed: the name budget alone refuses them, and a reader
// given a larger one takes them.
TEST(NrbfReaderErrors, RepeatedNamesAreBoundedByTheirOwnLimit) {
  ReadLimits roomy;
  roomy.maxNameBytes = size_t(64) << 20;
  for (const Bytes& s : {LongLibraryForEveryMember(), LongMemberNameRepeated()}) {
    auto read = Read(s.b, roomy);
    EXPECT_TRUE(read.ok()) << read.error();
  }
}

TEST(NrbfReaderErrors, RecordsOfTheWrongShapeAreRefused) {
  SaveData save;
  save.cars.emplace();
  save.cars->push_back({"OG", CarData{}});
  const std::vector<uint8_t> saveBytes = Encode(save);
  TableData table;
  const std::vector<uint8_t> tableBytes = Encode(table);

  auto wrongRoot = DecodeSaveData(tableBytes);
  ASSERT_FALSE(wrongRoot.ok());
  EXPECT_NE(wrongRoot.error().find("TableData, expected SaveData"), std::string::npos) << wrongRoot.error();

  // Change SaveData.index from Int32 (08) to Single (0b): the member type byte after the
  // directory type name.
  std::vector<uint8_t> retyped = saveBytes;
  const std::string marker = "PublicKeyToken=null]]";
  auto at = std::search(retyped.begin(), retyped.end(), marker.begin(), marker.end());
  ASSERT_NE(at, retyped.end());
  at += long(marker.size());
  ASSERT_EQ(*at, 0x08);
  *at = 0x0b;
  auto wrongType = DecodeSaveData(retyped);
  ASSERT_FALSE(wrongType.ok());
  EXPECT_NE(wrongType.error().find("SaveData.index should be Int32"), std::string::npos) << wrongType.error();
}

std::vector<uint8_t> SampleSave(int cars) {
  SaveData save;
  save.index = 2;
  save.cars.emplace();
  for (int i = 0; i < cars; ++i) {
    CarData c;
    c.index = i;
    c.myName = "CAR" + std::to_string(i);
    c.unlockDescription = i % 2 ? NullableString() : NullableString("LOCKED\n\nDRIVE");
    c.timeRecord = float(i) * 1.5f;
    save.cars->push_back({*c.myName, c});
  }
  return Encode(save);
}

std::vector<uint8_t> SampleTable() {
  TableData t;
  t.savedTable.emplace();
  for (int i = 0; i < 5; ++i) {
    TableEntry e;
    e.mapName = i % 2 ? "MALL" : "WINTER";
    e.carName = "OG";
    e.bestScore = float(i);
    t.savedTable->push_back(e);
  }
  return Encode(t);
}

// Every prefix of a valid stream is incomplete, so every one must be refused.
TEST(NrbfReaderErrors, EveryTruncationIsRefused) {
  for (const auto& full : {SampleSave(4), SampleTable()}) {
    ASSERT_TRUE(Read(full).ok());
    for (size_t n = 0; n < full.size(); ++n) {
      const std::span<const uint8_t> prefix(full.data(), n);
      auto read = Read(prefix);
      ASSERT_FALSE(read.ok()) << "prefix of " << n << " bytes was accepted";
      EXPECT_FALSE(read.error().empty());
      EXPECT_FALSE(DecodeSaveData(prefix).ok());
    }
  }
}

// Random damage: whatever comes back, a document or a reason, the reader must not crash
// or read past the buffer (the sanitizer build checks the latter).
TEST(NrbfReaderErrors, RandomByteDamageNeverCrashes) {
  std::mt19937 rng(20240611);
  size_t accepted = 0, refused = 0;
  for (const auto& original : {SampleSave(6), SampleTable()}) {
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> bytes = original;
      const int flips = 1 + int(rng() % 4);
      for (int f = 0; f < flips; ++f) {
        const size_t at = rng() % bytes.size();
        switch (rng() % 3) {
          case 0: bytes[at] ^= uint8_t(1u << (rng() % 8)); break;
          case 1: bytes[at] = uint8_t(rng()); break;
          default: bytes[at] = uint8_t(0xff); break;
        }
      }
      // Exact-size copy so any overread lands outside the allocation.
      auto heap = std::make_unique<uint8_t[]>(bytes.size());
      std::copy(bytes.begin(), bytes.end(), heap.get());
      const std::span<const uint8_t> view(heap.get(), bytes.size());
      auto read = Read(view);
      if (read.ok()) {
        ++accepted;
        (void)SaveDataFromDocument(*read);
        (void)TableDataFromDocument(*read);
      } else {
        ++refused;
        EXPECT_FALSE(read.error().empty());
      }
    }
  }
  // Both outcomes occur: flips in string or number payloads leave valid streams.
  EXPECT_GT(accepted, 0u);
  EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace pursuit::nrbf::test
