// Writes the fuzzer's starting corpus: every record of the Mono peer's case table as our
// encoder writes it, plus a few plain graphs that use the record kinds the game's own
// records never do (boxed primitives of every kind, rectangular, jagged and offset
// arrays, long null runs, structs inside structs, repeated class metadata), and a few
// records as the Base64 text the preferences store keeps.
// Usage: nrbf_seeds <directory>
#include "progress/nrbf/base64.h"
#include "progress/nrbf/peer_cases.h"
#include "progress/nrbf/writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace pursuit::nrbf;

// Puts every primitive into one class twice: as a member of its own type ("m0") and as an Object
// member ("b0"), which makes the writer box the same value. The fifteen values give thirty
// members, m0 to m14 and b0 to b14.
Document Boxes() {
  Document doc;
  const Primitive all[] = {
      Primitive::Boolean(true), Primitive::Byte(0xfe),          Primitive::SByte(-2),
      Primitive::Char(0x20ac),  Primitive::Int16(-12345),       Primitive::UInt16(54321),
      Primitive::Int32(-7),     Primitive::UInt32(0xdeadbeef),  Primitive::Int64(INT64_MIN),
      Primitive::UInt64(9),     Primitive::SingleBits(0x7fc00001), Primitive::Double(-1.0 / 3.0),
      Primitive::TimeSpan(-1),  Primitive::DateTime(0x48d6f5f3d8a0c000ull),
      Primitive::Decimal("-1.5")};
  ClassObject c;
  c.name = "Kinds";
  int i = 0;
  for (const Primitive& p : all) {
    c.Add("m" + std::to_string(i), MemberType::Of(p.type), p);
    // The counter moves on here, after both names are made, so the two members of a pair carry the
    // same number.
    c.Add("b" + std::to_string(i++), MemberType::Object(), p);
  }
  doc.root = doc.Add(c).object;
  return doc;
}

Document Arrays() {
  Document doc;
  ArrayObject grid;
  grid.shape = ArrayShape::RectangularOffset;
  grid.lengths = {2, 2};
  // With lengths 2 and 2, these bounds give indices 1 to 2 and -1 to 0. The elements are a flat
  // list, so there must be 2 * 2 = 4 of them.
  grid.lowerBounds = {1, -1};
  grid.element = MemberType::Of(PrimitiveType::Int16);
  for (int k = 0; k < 4; ++k) grid.elements.push_back(Primitive::Int16(int16_t(k)));
  ArrayObject row;
  row.lengths = {2};
  row.element = MemberType::Of(PrimitiveType::Char);
  row.elements = {Primitive::Char('a'), Primitive::Char(0x7ff)};
  ArrayObject jagged;
  jagged.shape = ArrayShape::Jagged;
  jagged.lengths = {2};
  jagged.element = MemberType::ArrayOf(PrimitiveType::Char);
  jagged.elements = {doc.Add(row), Null{}};
  ArrayObject sparse;  // folded null runs of both sizes
  sparse.lengths = {400};
  sparse.element = MemberType::String();
  // Filling slots 3 and 300 leaves null runs of 3, 296 and 99. The middle one is too long for a
  // one-byte count, so it needs the wider null record.
  sparse.elements.assign(400, Null{});
  sparse.elements[3] = doc.AddString("three");
  // Both slots hold the same reference, so the graph has one string object used twice.
  sparse.elements[300] = sparse.elements[3];
  ArrayObject all;
  all.lengths = {4};
  all.element = MemberType::Object();
  all.elements = {doc.Add(grid), doc.Add(jagged), doc.Add(sparse), Primitive::Int32(4)};
  doc.root = doc.Add(all).object;
  return doc;
}

// Builds from the inside out, because a member can only refer to an object already added to the
// document.
Document Structs() {
  Document doc;
  ClassObject inner;
  inner.name = "Inner";
  inner.library = "Lib, Version=1.0.0.0";
  inner.valueType = true;
  inner.Add("x", MemberType::Of(PrimitiveType::Single), Primitive::Single(1.5f));
  // Two separate objects of one class, so the class metadata comes up a second time.
  const Ref a = doc.Add(inner);
  const Ref b = doc.Add(inner);
  ClassObject outer;
  outer.name = "Outer";
  outer.library = inner.library;
  outer.valueType = true;
  outer.Add("first", MemberType::Class("Inner", inner.library), a);
  outer.Add("second", MemberType::Class("Inner", inner.library), b);
  // The struct already held by "first" is referred to again through an Object member, so one
  // object is reached by both a typed and an untyped path.
  outer.Add("boxed", MemberType::Object(), a);
  ClassObject root;
  root.name = "Root";
  root.Add("outer", MemberType::Class("Outer", inner.library), doc.Add(outer));
  root.Add("text", MemberType::String(), doc.AddString("t"));
  root.Add("none", MemberType::StringArray(), Null{});
  doc.root = doc.Add(root).object;
  return doc;
}

// A failed open leaves the stream in a failed state and the write then does nothing, so the final
// test reports that too.
bool Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  int written = 0;
  for (const auto& c : test::PeerCases()) {
    const std::vector<uint8_t> bytes = test::EncodeAny(c.record);
    if (!Save(dir / ("record_" + c.name), bytes)) return 1;
    ++written;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (c.name.rfind("table_", 0) == 0 || c.name == "save_one_car") {
      std::string text = EncodeBase64(bytes);
      text.insert(text.size() / 2, "\r\n");  // stored texts may be wrapped
      if (!Save(dir / ("text_" + c.name), std::vector<uint8_t>(text.begin(), text.end()))) return 1;
      ++written;
    }
  }
  const std::pair<const char*, Document> graphs[] = {
      {"graph_boxes", Boxes()}, {"graph_arrays", Arrays()}, {"graph_structs", Structs()}};
  for (const auto& [name, doc] : graphs) {
    // The fuzz target lets a refused graph pass, but here a refusal ends the run with an error, as
    // these graphs are meant to be written.
    auto bytes = Write(doc);
    if (!bytes) {
      std::fprintf(stderr, "%s: %s\n", name, bytes.error().c_str());
      return 1;
    }
    if (!Save(dir / name, *bytes)) return 1;
    ++written;
  }
  std::printf("nrbf seeds: %d files in %s\n", written, dir.c_str());
  return 0;
}
