/*
 * Reads typed members out of class objects and separates three outcomes: a value, nothing there,
 * and a value of the wrong kind. Absent primitives become the caller's fallback, absent or null
 * strings and references become an empty optional, and a wrong kind is an error naming the class
 * and member. The *Member functions look the name up and pass the index on to the *At functions,
 * which callers that already know the position can use directly.
 */
#include "progress/nrbf/member_access.h"

#include <fmt/format.h>

namespace pursuit::nrbf {
namespace {

// The member's primitive, or null when it is absent; a value of another kind is an error.
Result<const Primitive*> PrimitiveAt(const ClassObject& c, int index, std::string_view member,
                                     PrimitiveType type) {
  // Success holding a null pointer, which is how callers tell "absent" from an error.
  if (index < 0) return static_cast<const Primitive*>(nullptr);
  // The result points into c.values, so it is good only while that vector is unchanged. A Null
  // stored here is an error, not an absent member.
  const auto* p = std::get_if<Primitive>(&c.values[size_t(index)]);
  if (!p || p->type != type) {
    return Fail(fmt::format("{}.{} should be {}", c.name, member, PrimitiveName(type)));
  }
  return p;
}

// A string object's text; the message is spelled out only when it is not one.
template <typename What>
Result<std::optional<std::string>> StringOf(const Document& doc, const Value& v, What what) {
  // Null gives an empty optional, which stays distinct from a string object whose text is empty.
  if (std::holds_alternative<Null>(v)) return std::optional<std::string>();
  const auto* r = std::get_if<Ref>(&v);
  const StringObject* s = r ? doc.StringAt(*r) : nullptr;
  if (!s) return Fail(fmt::format("{} should be a string", what()));
  return std::optional<std::string>(s->value);
}

}  // namespace

// The index must be negative or a valid position in c.values. The name serves only the error
// message and is not compared with the member found there.
Result<int32_t> Int32At(const ClassObject& c, int index, std::string_view member, int32_t fallback) {
  auto p = PrimitiveAt(c, index, member, PrimitiveType::Int32);
  if (!p) return Fail(p.error());
  return *p ? (*p)->AsInt32() : fallback;
}

Result<float> SingleAt(const ClassObject& c, int index, std::string_view member, float fallback) {
  auto p = PrimitiveAt(c, index, member, PrimitiveType::Single);
  if (!p) return Fail(p.error());
  return *p ? (*p)->AsSingle() : fallback;
}

Result<bool> BooleanAt(const ClassObject& c, int index, std::string_view member, bool fallback) {
  auto p = PrimitiveAt(c, index, member, PrimitiveType::Boolean);
  if (!p) return Fail(p.error());
  // Any nonzero payload counts as true.
  return *p ? (*p)->AsBool() : fallback;
}

Result<std::optional<std::string>> StringAt(const Document& doc, const ClassObject& c, int index,
                                            std::string_view member) {
  if (index < 0) return std::optional<std::string>();
  // The lambda captures by reference, which works because StringOf calls it before returning.
  return StringOf(doc, c.values[size_t(index)], [&] { return fmt::format("{}.{}", c.name, member); });
}

Result<int32_t> Int32Member(const ClassObject& c, std::string_view member, int32_t fallback) {
  return Int32At(c, c.Find(member), member, fallback);
}

Result<float> SingleMember(const ClassObject& c, std::string_view member, float fallback) {
  return SingleAt(c, c.Find(member), member, fallback);
}

Result<bool> BooleanMember(const ClassObject& c, std::string_view member, bool fallback) {
  return BooleanAt(c, c.Find(member), member, fallback);
}

Result<std::optional<std::string>> StringValue(const Document& doc, const Value& v,
                                               std::string_view what) {
  return StringOf(doc, v, [&] { return what; });
}

Result<std::optional<std::string>> StringMember(const Document& doc, const ClassObject& c,
                                                std::string_view member) {
  return StringAt(doc, c, c.Find(member), member);
}

Result<std::optional<Ref>> ObjectMember(const ClassObject& c, std::string_view member) {
  const int i = c.Find(member);
  // Absent and null look the same to the caller. The Ref is returned without checking that it
  // points to an existing object; that is left to lookups such as ClassAt.
  if (i < 0) return std::optional<Ref>();
  const Value& v = c.values[size_t(i)];
  if (std::holds_alternative<Null>(v)) return std::optional<Ref>();
  if (const auto* r = std::get_if<Ref>(&v)) return std::optional<Ref>(*r);
  return Fail(fmt::format("{}.{} should refer to an object", c.name, member));
}

}  // namespace pursuit::nrbf
