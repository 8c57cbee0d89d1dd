#pragma once
// The object graph a .NET binary stream carries, independent of how it is laid out in
// bytes: classes with typed members, arrays, strings, and values that are null, a
// primitive or a reference to another object of the graph. The reader builds one from
// bytes; the writer lays one out exactly as the runtime's BinaryFormatter would.
#include "progress/nrbf/enums.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pursuit::nrbf {

// GCC 12 reports the copy of a Primitive held inactive in a Value's variant as
// "maybe uninitialized" once inlined at -O1 and above; the copy is never of unset data.
// (Clang, which builds the fuzzer, has no such warning.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
struct Primitive {
  PrimitiveType type = PrimitiveType::None;
  uint64_t bits = 0;  // fixed-size kinds: the little-endian payload; Char: the UTF-16 unit
  std::string text;   // Decimal: its invariant-culture text, as the stream stores it

  static Primitive Boolean(bool v) { return Make(PrimitiveType::Boolean, v ? 1 : 0); }
  static Primitive Byte(uint8_t v) { return Make(PrimitiveType::Byte, v); }
  static Primitive SByte(int8_t v) { return Make(PrimitiveType::SByte, uint8_t(v)); }
  static Primitive Char(uint16_t unit) { return Make(PrimitiveType::Char, unit); }
  static Primitive Int16(int16_t v) { return Make(PrimitiveType::Int16, uint16_t(v)); }
  static Primitive UInt16(uint16_t v) { return Make(PrimitiveType::UInt16, v); }
  static Primitive Int32(int32_t v) { return Make(PrimitiveType::Int32, uint32_t(v)); }
  static Primitive UInt32(uint32_t v) { return Make(PrimitiveType::UInt32, v); }
  static Primitive Int64(int64_t v) { return Make(PrimitiveType::Int64, uint64_t(v)); }
  static Primitive UInt64(uint64_t v) { return Make(PrimitiveType::UInt64, v); }
  static Primitive Single(float v);  // bit-exact: NaN payloads and -0 survive
  static Primitive Double(double v);
  static Primitive SingleBits(uint32_t bits) { return Make(PrimitiveType::Single, bits); }
  static Primitive TimeSpan(int64_t ticks) { return Make(PrimitiveType::TimeSpan, uint64_t(ticks)); }
  // Ticks in the low 62 bits, the kind (0 unspecified, 1 UTC, 2 local) in the top two.
  static Primitive DateTime(uint64_t raw) { return Make(PrimitiveType::DateTime, raw); }
  static Primitive Decimal(std::string text);
  static Primitive Make(PrimitiveType type, uint64_t bits);

  bool AsBool() const { return bits != 0; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  int64_t AsInt64() const { return static_cast<int64_t>(bits); }
  float AsSingle() const;
  double AsDouble() const;

  bool operator==(const Primitive&) const = default;
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

struct Null {
  bool operator==(const Null&) const = default;
};

// Index of an object in Document::objects.
struct Ref {
  uint32_t object = 0;
  bool operator==(const Ref&) const = default;
};

using Value = std::variant<Null, Primitive, Ref>;

// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::string library;                            // Class: its library's full name

  static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static MemberType Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static MemberType SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
  }
  static MemberType Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }
  static MemberType ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
  static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
  static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }

  bool operator==(const MemberType&) const = default;
};

struct ClassObject {
  std::string name;
  std::string library;     // empty: a class of the runtime's own core library
  bool valueType = false;  // a struct: written inside whatever holds it, never referenced
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  std::vector<Value> values;

  void Add(std::string member, MemberType type, Value value);
  void Reserve(size_t members);
  // Index of the member, or -1.
  int Find(std::string_view member) const;
  // The same, looking at `from` first and going on from there (readers of known records
  // pass the position after the member they found last).
  int Find(std::string_view member, size_t from) const;
};

struct ArrayObject {
  ArrayShape shape = ArrayShape::Single;
  std::vector<int32_t> lengths{0};
  std::vector<int32_t> lowerBounds;  // only for the *Offset shapes
  MemberType element;
  std::vector<Value> elements;  // row-major, last index fastest
};

struct StringObject {
  std::string value;
};

struct Object {
  int32_t streamId = 0;  // the id it had in the stream it was read from; 0 if built here
  std::variant<ClassObject, ArrayObject, StringObject> body;
};

struct Document {
  std::vector<Object> objects;
  uint32_t root = 0;

  Ref Add(ClassObject c);
  Ref Add(ArrayObject a);
  Ref AddString(std::string s);

  const Object* Get(Ref r) const { return r.object < objects.size() ? &objects[r.object] : nullptr; }
  const ClassObject* ClassAt(Ref r) const;
  const ArrayObject* ArrayAt(Ref r) const;
  const StringObject* StringAt(Ref r) const;
};

}  // namespace pursuit::nrbf
