/*
 * Implements the object graph's storage and lookups. Objects sit in one vector and refer to each
 * other by index, so a Ref stays valid as more are appended, while a pointer from ClassAt, ArrayAt
 * or StringAt may dangle after the next Add. Adding an object does not change the root.
 */
#include "progress/nrbf/document.h"

#include <cstring>

namespace pursuit::nrbf {

Primitive Primitive::Make(PrimitiveType type, uint64_t bits) {
  Primitive p;
  p.type = type;
  p.bits = bits;
  return p;
}

Primitive Primitive::Single(float v) {
  // Copies the bit pattern instead of converting the number: 1.0f is stored as 0x3F800000.
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return Make(PrimitiveType::Single, bits);
}

Primitive Primitive::Double(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return Make(PrimitiveType::Double, bits);
}

Primitive Primitive::Decimal(std::string text) {
  Primitive p = Make(PrimitiveType::Decimal, 0);
  p.text = std::move(text);
  return p;
}

float Primitive::AsSingle() const {
  const uint32_t b = static_cast<uint32_t>(bits);
  float v = 0;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

double Primitive::AsDouble() const {
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void ClassObject::Add(std::string member, MemberType type, Value value) {
  // The three vectors run in parallel; an index from Find is used in each, so they must grow
  // together.
  memberNames.push_back(std::move(member));
  memberTypes.push_back(std::move(type));
  values.push_back(std::move(value));
}

void ClassObject::Reserve(size_t members) {
  memberNames.reserve(members);
  memberTypes.reserve(members);
  values.reserve(members);
}

int ClassObject::Find(std::string_view member) const { return Find(member, 0); }

int ClassObject::Find(std::string_view member, size_t from) const {
  const size_t n = memberNames.size();
  // Searches from `from` to the end, then wraps to the start. With repeated names the result
  // depends on `from`; a `from` past the end just searches everything.
  for (size_t i = from; i < n; ++i) {
    if (memberNames[i] == member) return static_cast<int>(i);
  }
  for (size_t i = 0; i < from && i < n; ++i) {
    if (memberNames[i] == member) return static_cast<int>(i);
  }
  return -1;
}

Ref Document::Add(ClassObject c) {
  objects.push_back(Object{0, std::move(c)});
  return Ref{static_cast<uint32_t>(objects.size() - 1)};
}

Ref Document::Add(ArrayObject a) {
  objects.push_back(Object{0, std::move(a)});
  return Ref{static_cast<uint32_t>(objects.size() - 1)};
}

Ref Document::AddString(std::string s) {
  objects.push_back(Object{0, StringObject{std::move(s)}});
  return Ref{static_cast<uint32_t>(objects.size() - 1)};
}

const ClassObject* Document::ClassAt(Ref r) const {
  // Null covers both an index out of range and an object of another kind.
  const Object* o = Get(r);
  return o ? std::get_if<ClassObject>(&o->body) : nullptr;
}

const ArrayObject* Document::ArrayAt(Ref r) const {
  const Object* o = Get(r);
  return o ? std::get_if<ArrayObject>(&o->body) : nullptr;
}

const StringObject* Document::StringAt(Ref r) const {
  const Object* o = Get(r);
  return o ? std::get_if<StringObject>(&o->body) : nullptr;
}

}  // namespace pursuit::nrbf
