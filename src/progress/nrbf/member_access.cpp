#include "progress/nrbf/member_access.h"

#include <fmt/format.h>

namespace pursuit::nrbf {
namespace {

Result<Primitive> PrimitiveMember(const ClassObject& c, std::string_view member, PrimitiveType type,
                                  bool& absent) {
  absent = false;
  const int i = c.Find(member);
  if (i < 0) {
    absent = true;
    return Primitive{};
  }
  const auto* p = std::get_if<Primitive>(&c.values[size_t(i)]);
  if (!p || p->type != type) {
    return Fail(fmt::format("{}.{} should be {}", c.name, member, PrimitiveName(type)));
  }
  return *p;
}

}  // namespace

Result<int32_t> Int32Member(const ClassObject& c, std::string_view member, int32_t fallback) {
  bool absent = false;
  auto p = PrimitiveMember(c, member, PrimitiveType::Int32, absent);
  if (!p) return Fail(p.error());
  return absent ? fallback : p->AsInt32();
}

Result<float> SingleMember(const ClassObject& c, std::string_view member, float fallback) {
  bool absent = false;
  auto p = PrimitiveMember(c, member, PrimitiveType::Single, absent);
  if (!p) return Fail(p.error());
  return absent ? fallback : p->AsSingle();
}

Result<bool> BooleanMember(const ClassObject& c, std::string_view member, bool fallback) {
  bool absent = false;
  auto p = PrimitiveMember(c, member, PrimitiveType::Boolean, absent);
  if (!p) return Fail(p.error());
  return absent ? fallback : p->AsBool();
}

Result<std::optional<std::string>> StringValue(const Document& doc, const Value& v,
                                               std::string_view what) {
  if (std::holds_alternative<Null>(v)) return std::optional<std::string>();
  const auto* r = std::get_if<Ref>(&v);
  const StringObject* s = r ? doc.StringAt(*r) : nullptr;
  if (!s) return Fail(fmt::format("{} should be a string", what));
  return std::optional<std::string>(s->value);
}

Result<std::optional<std::string>> StringMember(const Document& doc, const ClassObject& c,
                                                std::string_view member) {
  const int i = c.Find(member);
  if (i < 0) return std::optional<std::string>();
  return StringValue(doc, c.values[size_t(i)], fmt::format("{}.{}", c.name, member));
}

Result<std::optional<Ref>> ObjectMember(const ClassObject& c, std::string_view member) {
  const int i = c.Find(member);
  if (i < 0) return std::optional<Ref>();
  const Value& v = c.values[size_t(i)];
  if (std::holds_alternative<Null>(v)) return std::optional<Ref>();
  if (const auto* r = std::get_if<Ref>(&v)) return std::optional<Ref>(*r);
  return Fail(fmt::format("{}.{} should refer to an object", c.name, member));
}

}  // namespace pursuit::nrbf
