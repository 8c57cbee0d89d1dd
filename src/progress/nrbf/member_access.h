#pragma once
// Typed looks at a class object's members for the readers of known records. A member
// that is absent (a record written by an older build) reads as the fallback; one that
// is present with the wrong kind of value is an error.
#include "progress/nrbf/document.h"
#include "progress/nrbf/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace pursuit::nrbf {

Result<int32_t> Int32Member(const ClassObject& c, std::string_view member, int32_t fallback);
Result<float> SingleMember(const ClassObject& c, std::string_view member, float fallback);
Result<bool> BooleanMember(const ClassObject& c, std::string_view member, bool fallback);
// Absent or null: nullopt.
Result<std::optional<std::string>> StringMember(const Document& doc, const ClassObject& c,
                                                std::string_view member);
Result<std::optional<std::string>> StringValue(const Document& doc, const Value& v,
                                               std::string_view what);
// The object a member refers to; absent or null: nullopt.
Result<std::optional<Ref>> ObjectMember(const ClassObject& c, std::string_view member);

// The same for a member already looked up: `index` is its position from
// ClassObject::Find (-1: absent), `member` its name for the error message.
Result<int32_t> Int32At(const ClassObject& c, int index, std::string_view member, int32_t fallback);
Result<float> SingleAt(const ClassObject& c, int index, std::string_view member, float fallback);
Result<bool> BooleanAt(const ClassObject& c, int index, std::string_view member, bool fallback);
Result<std::optional<std::string>> StringAt(const Document& doc, const ClassObject& c, int index,
                                            std::string_view member);

}  // namespace pursuit::nrbf
