// The generic codec: every primitive kind, every array record, and length prefixes,
// written and read back.
#include "progress/nrbf/reader.h"
#include "progress/nrbf/stream_bytes.h"
#include "progress/nrbf/writer.h"

#include <gtest/gtest.h>

namespace pursuit::nrbf::test {
namespace {

// A failed write is reported but yields an empty vector, so callers never dereference a missing
// result. EXPECT is used because ASSERT cannot return from a function that has a result.
std::vector<uint8_t> WriteOk(const Document& doc) {
  auto bytes = Write(doc);
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? *bytes : std::vector<uint8_t>{};
}

// Writing what was read gives the same bytes: nothing is lost or reinterpreted.
void ExpectStableRoundTrip(const Document& doc) {
  // Bytes are compared, not documents, because a document can change form when read back, for
  // instance when a shared struct becomes several. A failed ASSERT leaves only this helper and the
  // calling test goes on, so tests that inspect the graph read it again and check that themselves.
  const std::vector<uint8_t> first = WriteOk(doc);
  auto read = Read(first);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(WriteOk(*read), first);
}

// The values sit at limits or have distinct bytes, so a lost sign, a cut width or a wrong byte
// order shows up. The Single is a NaN given by its bits, which round-trips as equal only if
// primitives compare by bits and not as floats. The two Chars take two and three bytes in UTF-8. A
// new kind needs a sample here to be covered by the tests that loop over this list.
const std::vector<Primitive>& SamplePrimitives() {
  static const std::vector<Primitive> all = {
      Primitive::Boolean(true),          Primitive::Byte(0xfe),
      Primitive::SByte(-2),              Primitive::Char(u'é'),
      Primitive::Char(0x20ac),           Primitive::Int16(-12345),
      Primitive::UInt16(54321),          Primitive::Int32(INT32_MIN),
      Primitive::UInt32(0xdeadbeef),     Primitive::Int64(INT64_MIN),
      Primitive::UInt64(UINT64_MAX),     Primitive::SingleBits(0xffc00000),
      Primitive::Double(-1.0 / 3.0),     Primitive::TimeSpan(-864000000000),
      Primitive::DateTime(0x48d6f5f3d8a0c000ull), Primitive::Decimal("-79228162514264337593543950335")};
  return all;
}

TEST(NrbfCodec, EveryPrimitiveKindAsMemberAndAsBoxedValue) {
  Document doc;
  ClassObject c;
  c.name = "AllKinds";
  int i = 0;
  // Each sample goes in twice: once under its declared type, and once under Object, where the
  // stream has to carry the type next to the value. The counter advances only in the second call,
  // so both members of a pair share a number.
  for (const Primitive& p : SamplePrimitives()) {
    c.Add("m" + std::to_string(i), MemberType::Of(p.type), p);
    c.Add("boxed" + std::to_string(i++), MemberType::Object(), p);
  }
  doc.root = doc.Add(c).object;
  ExpectStableRoundTrip(doc);

  auto read = Read(WriteOk(doc));
  ASSERT_TRUE(read.ok()) << read.error();
  const ClassObject* back = read->ClassAt(Ref{read->root});
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->values.size(), c.values.size());
  for (size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(back->values[k], c.values[k]) << c.memberNames[k];
}

TEST(NrbfCodec, PrimitiveArraysOfEveryKind) {
  for (const Primitive& p : SamplePrimitives()) {
    Document doc;
    ArrayObject a;
    a.lengths = {3};
    a.element = MemberType::Of(p.type);
    a.elements = {p, p, p};
    doc.root = doc.Add(a).object;
    SCOPED_TRACE(std::string(PrimitiveName(p.type)));
    const std::vector<uint8_t> bytes = WriteOk(doc);
    // The header takes one byte and four 32-bit integers, 17 in all. The array is the root and
    // needs no library, so its record type is the very next byte.
    EXPECT_EQ(bytes[17], uint8_t(RecordType::ArraySinglePrimitive));
    auto read = Read(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    const ArrayObject* back = read->ArrayAt(Ref{read->root});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->elements, a.elements);
  }
}

TEST(NrbfCodec, MultiDimensionalJaggedAndOffsetArrays) {
  Document doc;
  ArrayObject grid;  // int[2,3]
  grid.shape = ArrayShape::Rectangular;
  grid.lengths = {2, 3};
  grid.element = MemberType::Of(PrimitiveType::Int32);
  // Elements are held in one flat list whatever the rank, so lengths of 2 and 3 need exactly six.
  for (int k = 0; k < 6; ++k) grid.elements.push_back(Primitive::Int32(k));
  ArrayObject offset;  // string[5..6]
  offset.shape = ArrayShape::SingleOffset;
  offset.lengths = {2};
  offset.lowerBounds = {5};
  offset.element = MemberType::String();
  offset.elements = {doc.AddString("five"), Null{}};
  ArrayObject row;
  row.lengths = {1};
  row.element = MemberType::Of(PrimitiveType::Byte);
  row.elements = {Primitive::Byte(9)};
  ArrayObject jagged;  // byte[][]
  jagged.shape = ArrayShape::Jagged;
  jagged.lengths = {3};
  jagged.element = MemberType::ArrayOf(PrimitiveType::Byte);
  jagged.elements = {doc.Add(row), Null{}, Null{}};
  ArrayObject strings;
  strings.lengths = {4};
  strings.element = MemberType::String();
  // One reference is used twice below, to tell a shared string from two equal ones. The empty
  // string stands beside a null so that the two cannot be confused.
  const Ref same = doc.AddString("same");
  strings.elements = {same, same, Null{}, doc.AddString("")};
  ArrayObject all;
  all.lengths = {4};
  all.element = MemberType::Object();
  all.elements = {doc.Add(grid), doc.Add(offset), doc.Add(jagged), doc.Add(strings)};
  doc.root = doc.Add(all).object;
  ExpectStableRoundTrip(doc);

  auto read = Read(WriteOk(doc));
  ASSERT_TRUE(read.ok()) << read.error();
  const ArrayObject* top = read->ArrayAt(Ref{read->root});
  const ArrayObject* g = read->ArrayAt(std::get<Ref>(top->elements[0]));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->lengths, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(std::get<Primitive>(g->elements[5]).AsInt32(), 5);
  const ArrayObject* off = read->ArrayAt(std::get<Ref>(top->elements[1]));
  EXPECT_EQ(off->lowerBounds, (std::vector<int32_t>{5}));
  const ArrayObject* s = read->ArrayAt(std::get<Ref>(top->elements[3]));
  // The references themselves are compared, so this holds only if both elements came back as one
  // string object.
  EXPECT_EQ(s->elements[0], s->elements[1]);
}

// Each byte carries seven bits, lowest group first, and its high bit says that another byte
// follows. So 127 fits in 7f, while 128 becomes 80 01: seven zero bits with the high bit set, then
// 1. The cases sit on both sides of each change in size.
TEST(NrbfCodec, LengthPrefixesUseSevenBitGroups) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  };
  const Case cases[] = {{0, {0x00}},           {127, {0x7f}},           {128, {0x80, 0x01}},
                        {16383, {0xff, 0x7f}}, {16384, {0x80, 0x80, 0x01}},
                        {2097152, {0x80, 0x80, 0x80, 0x01}}};
  for (const Case& c : cases) {
    Document doc;
    doc.root = doc.AddString(std::string(c.length, 'a')).object;
    const std::vector<uint8_t> bytes = WriteOk(doc);
    // Header (17) + record type + id: the prefix starts at 22.
    ASSERT_GT(bytes.size(), 22 + c.prefix.size());
    // The record type takes one byte and the id four, hence 17 + 1 + 4 = 22. The size check above
    // keeps this slice inside the buffer.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 22, bytes.begin() + 22 + long(c.prefix.size())), c.prefix)
        << c.length;
    auto read = Read(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->StringAt(Ref{read->root})->value.size(), c.length);
  }
}

TEST(NrbfCodec, BrokenUtf8ReadsAsReplacementCharacters) {
  Bytes s;
  // The length prefix counts the four raw bytes, not characters. ff cannot occur in UTF-8, and c3
  // opens a two-byte sequence that 42 does not continue. Each becomes one replacement character,
  // and 42 is still read as a letter.
  s.Header(1).Hex("06 01000000 04 41 ff c3 42").End();  // "A", a stray byte, a cut sequence, "B"
  auto read = Read(s.b);
  ASSERT_TRUE(read.ok()) << read.error();
  // The literal is split before B because B is a hex digit and would otherwise be taken into the
  // escape in front of it.
  EXPECT_EQ(read->StringAt(Ref{read->root})->value, "A\xEF\xBF\xBD\xEF\xBF\xBD" "B");
}

// Each case holds one malformed document and a piece of the error expected for it. Matching the
// text shows that the write was refused for the intended reason and not for some other fault in
// the graph.
TEST(NrbfCodec, WriterRefusesMalformedGraphs) {
  struct Case {
    const char* name;
    Document doc;
    const char* message;
  };
  std::vector<Case> cases;
  {
    Document d;
    ClassObject c;
    c.name = "C";
    c.Add("r", MemberType::Object(), Ref{42});
    d.root = d.Add(c).object;
    cases.push_back({"dangling reference", d, "does not have"});
  }
  {
    Document d;
    ClassObject c;
    c.name = "C";
    c.Add("i", MemberType::Of(PrimitiveType::Int32), Primitive::Single(1.0f));
    d.root = d.Add(c).object;
    cases.push_back({"wrong primitive", d, "declared Int32"});
  }
  {
    Document d;
    ClassObject s;
    s.name = "S";
    s.valueType = true;
    // The struct is the first object added, so reference 0 points back at itself. Structs are
    // written in place, which would make this one endless; the writer stops it by limiting the
    // depth.
    s.Add("self", MemberType::SystemClass("S"), Ref{0});
    d.root = d.Add(s).object;
    cases.push_back({"struct inside itself", d, "nests deeper"});
  }
  {
    Document d;
    ClassObject c;
    c.name = "C";
    // Half of a surrogate pair is not a character by itself and has no valid UTF-8 form.
    c.Add("ch", MemberType::Of(PrimitiveType::Char), Primitive::Char(0xd800));
    d.root = d.Add(c).object;
    cases.push_back({"lone surrogate", d, "surrogate"});
  }
  {
    Document d;
    ArrayObject a;
    // The length promises three elements but none are added, and the message reports the 0 it
    // found.
    a.lengths = {3};
    a.element = MemberType::String();
    d.root = d.Add(a).object;
    cases.push_back({"array count", d, "0 elements"});
  }
  {
    // Each level holds the one below twice: 2^30 copies from 31 objects.
    Document d;
    ClassObject leaf;
    leaf.name = "S";
    leaf.valueType = true;
    leaf.Add("v", MemberType::Of(PrimitiveType::Int32), Primitive::Int32(1));
    Ref below = d.Add(leaf);
    // The nesting is only about thirty levels deep, so the expected error is not the one about
    // depth but the one about how often values are written. Without such a bound, the copying
    // would double at each level.
    for (int level = 0; level < 30; ++level) {
      ClassObject pair;
      pair.name = "P";
      pair.valueType = true;
      pair.Add("a", MemberType::SystemClass("S"), below);
      pair.Add("b", MemberType::SystemClass("S"), below);
      // This moves on only after both members have taken the level below, so each pair refers
      // twice to the same struct.
      below = d.Add(pair);
    }
    ClassObject root;
    root.name = "C";
    root.Add("top", MemberType::SystemClass("P"), below);
    d.root = d.Add(root).object;
    cases.push_back({"shared structs inside shared structs", d, "more often than the document has values"});
  }
  // The case name is printed with each failure, since all the documents go through this one loop.
  for (const Case& c : cases) {
    auto bytes = Write(c.doc);
    ASSERT_FALSE(bytes.ok()) << c.name;
    EXPECT_NE(bytes.error().find(c.message), std::string::npos) << c.name << ": " << bytes.error();
  }
}

// Libraries a record names only through its own class or a member's declared type are
// announced before the record, never inside it.
TEST(NrbfCodec, LibrariesNamedOnlyByTypesComeBeforeTheirRecord) {
  const std::string lib = "Game, Version=1.0.0.0";
  Document declared;  // a member declared of a game class that holds a string
  {
    ClassObject c;
    c.name = "Holder";
    // The value is a string, so no CarData record is written that could bring in the library. Only
    // the declared type of the member names it.
    c.Add("car", MemberType::Class("CarData", lib), declared.AddString("not a car"));
    declared.root = declared.Add(c).object;
  }
  Document structs;  // structs of a game library as the elements of an array
  {
    ClassObject s;
    s.name = "Point";
    s.library = lib;
    s.valueType = true;
    s.Add("x", MemberType::Of(PrimitiveType::Int32), Primitive::Int32(3));
    ArrayObject a;
    a.shape = ArrayShape::Single;
    a.lengths = {3};
    // This element type carries no library name, so the library is known only from the structs.
    // They are written inside the array's record, where a library record has no place, so the
    // writer must look into the elements before it starts the array.
    a.element = MemberType::SystemClass("Point");
    // The null between the two structs checks that gaps are kept when elements are written in
    // place.
    a.elements = {structs.Add(s), Null{}, structs.Add(s)};
    structs.root = structs.Add(a).object;
  }
  for (const Document* doc : {&declared, &structs}) {
    ExpectStableRoundTrip(*doc);
  }
  auto read = Read(WriteOk(structs));
  ASSERT_TRUE(read.ok()) << read.error();
  const ArrayObject* a = read->ArrayAt(Ref{read->root});
  ASSERT_NE(a, nullptr);
  const ClassObject* first = read->ClassAt(std::get<Ref>(a->elements[0]));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->library, lib);
  EXPECT_EQ(std::get<Primitive>(first->values[0]).AsInt32(), 3);
}

// One struct held by several members is written as a copy in each place.
TEST(NrbfCodec, SharedStructIsCopiedIntoEachHolder) {
  Document d;
  ClassObject point;
  point.name = "Point";
  point.valueType = true;
  point.Add("x", MemberType::Of(PrimitiveType::Single), Primitive::Single(2.5f));
  // The document holds a single point, and the three members below share this reference.
  const Ref p = d.Add(point);
  ClassObject holder;
  holder.name = "Holder";
  for (const char* m : {"a", "b", "c"}) holder.Add(m, MemberType::SystemClass("Point"), p);
  d.root = d.Add(holder).object;
  auto read = Read(WriteOk(d));
  ASSERT_TRUE(read.ok()) << read.error();
  const ClassObject* back = read->ClassAt(Ref{read->root});
  ASSERT_NE(back, nullptr);
  // Collects the object behind each member, to show that the copies are separate after reading. A
  // change to one would then leave its neighbours alone, as expected of a value type.
  std::vector<uint32_t> copies;
  for (const Value& v : back->values) {
    const ClassObject* s = read->ClassAt(std::get<Ref>(v));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->valueType);
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(std::get<Primitive>(s->values[0]).AsSingle(), 2.5f);
    copies.push_back(std::get<Ref>(v).object);
  }
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_NE(copies[1], copies[2]);
}

}  // namespace
}  // namespace pursuit::nrbf::test
