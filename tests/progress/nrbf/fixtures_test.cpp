// Small streams spelled out byte by byte, each record named, checked by hand against
// the stream layout and (for the game records) against what Mono's formatter writes.
#include "progress/nrbf/collections.h"
#include "progress/nrbf/game_library.h"
#include "progress/nrbf/reader.h"
#include "progress/nrbf/records.h"
#include "progress/nrbf/stream_bytes.h"
#include "progress/nrbf/writer.h"

#include <gtest/gtest.h>

namespace pursuit::nrbf::test {
namespace {

const std::string kDirectoryType =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[CarData, Assembly-CSharp, "
    "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
const std::string kTrophyListType =
    "System.Collections.Generic.List`1[[Trophy, Assembly-CSharp, Version=0.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";

TEST(NrbfFixture, SaveDataWithoutDirectory) {
  Bytes want;
  want.Hex("00 01000000 ffffffff 01000000 00000000");  // SerializationHeaderRecord: root 1, v1.0
  want.Hex("0c 02000000").Str(kGameLibrary);           // BinaryLibrary 2
  want.Hex("05 01000000").Str("SaveData");             // ClassWithMembersAndTypes 1 "SaveData"
  want.Hex("02000000").Str("cars").Str("index");       //   2 members
  want.Hex("03 00");                                   //   SystemClass, Primitive
  want.Str(kDirectoryType).Hex("08");                  //   cars: the directory type; index: Int32
  want.Hex("02000000");                                //   library 2
  want.Hex("0a");                                      //   cars = ObjectNull
  want.Hex("05000000");                                //   index = 5
  want.Hex("0b");                                      // MessageEnd

  SaveData data;
  data.index = 5;
  EXPECT_EQ(Encode(data), want.b);
  auto read = DecodeSaveData(want.b);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_FALSE(read->cars.has_value());
  EXPECT_EQ(read->index, 5);
}

TEST(NrbfFixture, TrophyTableWithOneRow) {
  Bytes want;
  want.Hex("00 01000000 ffffffff 01000000 00000000");  // SerializationHeaderRecord: root 1
  want.Hex("0c 02000000").Str(kGameLibrary);           // BinaryLibrary 2
  want.Hex("05 01000000").Str("TrophyData");           // ClassWithMembersAndTypes 1
  want.Hex("01000000").Str("savedTable").Hex("03");    //   savedTable: SystemClass
  want.Str(kTrophyListType).Hex("02000000");           //   List`1[[Trophy]], library 2
  want.Hex("09 03000000");                             //   MemberReference 3
  want.Hex("04 03000000").Str(kTrophyListType);        // SystemClassWithMembersAndTypes 3
  want.Hex("03000000").Str("_items").Str("_size").Str("_version");
  want.Hex("04 00 00");                                //   Class, Int32, Int32
  want.Str("Trophy[]").Hex("02000000 08 08");          //   _items: Trophy[] in library 2
  want.Hex("09 04000000 01000000 01000000");           //   _items = ref 4, _size 1, _version 1
  want.Hex("07 04000000 00 01000000 04000000");        // BinaryArray 4: single, rank 1, length 4
  want.Hex("04").Str("Trophy").Hex("02000000");        //   elements: Class Trophy, library 2
  want.Hex("09 05000000");                             //   [0] MemberReference 5
  want.Hex("0d 03");                                   //   [1..3] ObjectNullMultiple256 x3
  want.Hex("05 05000000").Str("Trophy");               // ClassWithMembersAndTypes 5 "Trophy"
  want.Hex("05000000").Str("trophyName").Str("status").Str("count").Str("stage").Str("rarity");
  want.Hex("01 00 00 00 00  08 08 08 08  02000000");   //   String, 4 x Int32, library 2
  want.Hex("06 06000000").Str("bomb");                 //   trophyName = BinaryObjectString 6
  want.Hex("01000000 02000000 00000000 0a000000");     //   status 1, count 2, stage 0, rarity 10
  want.Hex("0b");                                      // MessageEnd

  Trophy bomb;
  bomb.trophyName = "bomb";
  bomb.status = 1;
  bomb.count = 2;
  bomb.stage = 0;
  bomb.rarity = 10;
  TrophyData data;
  data.savedTable = std::vector<Trophy>{bomb};
  EXPECT_EQ(Encode(data), want.b);
  auto read = DecodeTrophyData(want.b);
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_EQ(read->savedTable->size(), 1u);
  EXPECT_EQ((*read->savedTable)[0].trophyName, "bomb");
  EXPECT_EQ((*read->savedTable)[0].rarity, 10);
  EXPECT_EQ(read->savedTableShape, (ListShape{4, 1}));
}

// A graph that exercises the id counter: a repeated string right after its first use
// (no id spent), arrays queued behind the root, structs in place with negative ids and
// shared metadata, a boxed int, a string met again later (one id spent on the lookup),
// and null runs of both sizes.
TEST(NrbfFixture, IdCounterNullRunsAndStructs) {
  Document doc;
  const Ref x = doc.AddString("x");
  ArrayObject ints;
  ints.lengths = {2};
  ints.element = MemberType::Of(PrimitiveType::Int32);
  ints.elements = {Primitive::Int32(1), Primitive::Int32(2)};
  const Ref p = doc.Add(ints);
  ArrayObject objects;
  objects.lengths = {303};
  objects.element = MemberType::Object();
  objects.elements.assign(303, Null{});
  objects.elements[2] = x;
  const Ref o = doc.Add(objects);
  auto makeV = [&](int32_t i) {
    ClassObject v;
    v.name = "V";
    v.valueType = true;
    v.Add("i", MemberType::Of(PrimitiveType::Int32), Primitive::Int32(i));
    return doc.Add(v);
  };
  const Ref v1 = makeV(3);
  const Ref v2 = makeV(4);
  ClassObject r;
  r.name = "R";
  r.Add("a", MemberType::Object(), Primitive::Int32(7));
  r.Add("s", MemberType::String(), x);
  r.Add("t", MemberType::String(), x);
  r.Add("p", MemberType::ArrayOf(PrimitiveType::Int32), p);
  r.Add("o", MemberType::ObjectArray(), o);
  r.Add("v", MemberType::SystemClass("V"), v1);
  r.Add("v2", MemberType::SystemClass("V"), v2);
  doc.root = doc.Add(r).object;

  Bytes want;
  want.Hex("00 01000000 ffffffff 01000000 00000000");  // header, root 1
  want.Hex("04 01000000").Str("R").Hex("07000000");    // SystemClassWithMembersAndTypes 1 "R"
  want.Str("a").Str("s").Str("t").Str("p").Str("o").Str("v").Str("v2");
  want.Hex("02 01 01 07 05 03 03");                    //   Object String String PrimitiveArray ObjectArray SystemClass SystemClass
  want.Hex("08").Str("V").Str("V");                    //   p: Int32[]; v, v2: "V"
  want.Hex("08 08 07000000");                          //   a = MemberPrimitiveTyped Int32 7
  want.Hex("06 02000000").Str("x");                    //   s = BinaryObjectString 2
  want.Hex("09 02000000");                             //   t = MemberReference 2 (same lookup: no id spent)
  want.Hex("09 03000000");                             //   p = MemberReference 3
  want.Hex("09 04000000");                             //   o = MemberReference 4
  want.Hex("04 fbffffff").Str("V").Hex("01000000").Str("i").Hex("00 08 03000000");  // v: struct -5
  want.Hex("01 faffffff fbffffff 04000000");           //   v2 = ClassWithId -6, metadata -5
  want.Hex("0f 03000000 02000000 08 01000000 02000000");  // ArraySinglePrimitive 3: Int32 [1, 2]
  want.Hex("10 04000000 2f010000");                    // ArraySingleObject 4, 303 elements
  want.Hex("0d 02");                                   //   ObjectNullMultiple256 x2
  want.Hex("09 02000000");                             //   MemberReference 2 (this lookup spends id 7)
  want.Hex("0e 2c010000");                             //   ObjectNullMultiple x300
  want.Hex("0b");                                      // MessageEnd

  auto bytes = Write(doc);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_EQ(*bytes, want.b);

  auto read = Read(want.b);
  ASSERT_TRUE(read.ok()) << read.error();
  const ClassObject* root = read->ClassAt(Ref{read->root});
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::get<Primitive>(root->values[0]), Primitive::Int32(7));
  EXPECT_EQ(root->values[1], root->values[2]);  // one string object
  const ArrayObject* arr = read->ArrayAt(std::get<Ref>(root->values[4]));
  ASSERT_NE(arr, nullptr);
  ASSERT_EQ(arr->elements.size(), 303u);
  EXPECT_EQ(arr->elements[2], root->values[1]);
  EXPECT_TRUE(std::holds_alternative<Null>(arr->elements[302]));
  const ClassObject* second = read->ClassAt(std::get<Ref>(root->values[6]));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->valueType);
  EXPECT_EQ(second->name, "V");
  EXPECT_EQ(std::get<Primitive>(second->values[0]).AsInt32(), 4);
}

}  // namespace
}  // namespace pursuit::nrbf::test
