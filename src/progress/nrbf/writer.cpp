#include "progress/nrbf/writer.h"

#include "progress/nrbf/byte_writer.h"
#include "progress/nrbf/utf8.h"

#include <fmt/format.h>

#include <deque>
#include <unordered_map>

namespace pursuit::nrbf {
namespace {

constexpr int kMaxNesting = 64;

// The member or array element being written, named only when something is wrong with
// it: spelling it out for every value would cost more than writing the value.
struct Where {
  const ClassObject* owner = nullptr;  // a member of this class, or else
  int32_t arrayId = 0;                 // an element of the array with this id
  size_t index = 0;

  std::string Text() const {
    return owner ? fmt::format("{}.{}", owner->name, owner->memberNames[index])
                 : fmt::format("element {} of array {}", index, arrayId);
  }
};

class StreamWriter {
 public:
  explicit StreamWriter(const Document& doc) : doc_(doc) {}

  Result<std::vector<uint8_t>> Run() {
    if (!doc_.Get(Ref{doc_.root})) return Fail("the root is not an object of the document");
    size_t textBytes = 0;
    for (const Object& o : doc_.objects) {
      if (const auto* c = std::get_if<ClassObject>(&o.body)) valueCount_ += c->values.size();
      else if (const auto* a = std::get_if<ArrayObject>(&o.body)) valueCount_ += a->elements.size();
      else textBytes += std::get<StringObject>(o.body).value.size();
    }
    ids_.assign(doc_.objects.size(), 0);
    // Roughly what a record of the game takes: a few bytes per value, the strings, and
    // the first class record of each kind.
    out_.Reserve(512 + 5 * valueCount_ + 8 * doc_.objects.size() + textBytes);
    bool isNew = false;
    const int32_t rootId = ObjectId(doc_.root, false, isNew);
    out_.U8(uint8_t(RecordType::SerializedStreamHeader));
    out_.I32(rootId);
    out_.I32(-1);  // no headers
    out_.I32(1);   // major version
    out_.I32(0);   // minor version
    queue_.push_back(doc_.root);
    while (!queue_.empty() && error_.empty()) {
      const uint32_t index = queue_.front();
      queue_.pop_front();
      WriteTopLevel(index, ids_[index]);
    }
    FlushNulls();
    out_.U8(uint8_t(RecordType::MessageEnd));
    if (!error_.empty()) return Fail(error_);
    return std::move(out_.bytes());
  }

 private:
  // The runtime's id counter: every lookup of an object other than the one looked up
  // just before advances it, even when the object already has an id; structs written
  // in place take the next number negated.
  int32_t ObjectId(uint32_t index, bool inPlace, bool& isNew) {
    isNew = false;
    if (inPlace) return -(counter_++);
    if (havePrevious_ && previous_ == index) return previousId_;
    const int32_t candidate = counter_++;
    int32_t& id = ids_[index];
    isNew = id == 0;
    if (isNew) id = candidate;
    havePrevious_ = true;
    previous_ = index;
    previousId_ = id;
    return id;
  }

  int32_t LibraryId(const std::string& library) {
    if (library.empty()) return 0;
    // Records name the same library again and again: compare before hashing.
    if (lastLibrary_ && *lastLibrary_ == library) return lastLibraryId_;
    auto it = libraries_.find(library);
    if (it != libraries_.end()) {
      lastLibrary_ = &it->first;
      lastLibraryId_ = it->second;
      return it->second;
    }
    // The runtime keys the library by a fresh string, so it never matches the last
    // lookup and always takes a number.
    const int32_t id = counter_++;
    havePrevious_ = false;
    libraries_.emplace(library, id);
    BeginRecord();
    out_.U8(uint8_t(RecordType::BinaryLibrary));
    out_.I32(id);
    out_.String(library);
    return id;
  }

  void BeginRecord() { FlushNulls(); }

  void FlushNulls() {
    if (pendingNulls_ == 0) return;
    if (pendingNulls_ == 1) {
      out_.U8(uint8_t(RecordType::ObjectNull));
    } else if (pendingNulls_ <= 255) {
      out_.U8(uint8_t(RecordType::ObjectNullMultiple256));
      out_.U8(uint8_t(pendingNulls_));
    } else {
      out_.U8(uint8_t(RecordType::ObjectNullMultiple));
      out_.I32(pendingNulls_);
    }
    pendingNulls_ = 0;
  }

  bool Error(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  const Object* Target(const Value& v) const {
    const Ref* r = std::get_if<Ref>(&v);
    return r ? doc_.Get(*r) : nullptr;
  }

  static std::string ArrayLibrary(const ArrayObject& a) {
    return a.element.kind == BinaryType::Class ? a.element.library : std::string();
  }

  void WriteTopLevel(uint32_t index, int32_t id) {
    const Object& obj = doc_.objects[index];
    if (const auto* s = std::get_if<StringObject>(&obj.body)) {
      BeginRecord();
      out_.U8(uint8_t(RecordType::BinaryObjectString));
      out_.I32(id);
      out_.String(s->value);
    } else if (const auto* a = std::get_if<ArrayObject>(&obj.body)) {
      LibraryId(ArrayLibrary(*a));
      WriteArray(*a, id, 0);
    } else {
      const auto& c = std::get<ClassObject>(obj.body);
      LibraryId(c.library);
      WriteClass(c, id, 0);
    }
  }

  // depth > 0: a struct written in place, for the member or element `where`.
  void WriteClass(const ClassObject& c, int32_t id, int depth, const Where& where = {}) {
    if (depth > kMaxNesting) {
      Error(fmt::format("struct {} nests deeper than {} levels (does it contain itself?)", c.name,
                        kMaxNesting));
      return;
    }
    // A struct held in several places is written as a copy in each. While no shared
    // struct holds shared structs that stays within one write per value of the
    // document; past that the copies multiply with every level. (The slack lets a
    // struct that holds itself fail on its depth, the clearer reason.)
    if (depth > 0 && ++inPlaceWrites_ > valueCount_ + kMaxNesting) {
      Error(fmt::format("{}: structs are written in place more often than the document has "
                        "values (shared structs inside shared structs)", where.Text()));
      return;
    }
    const size_t n = c.memberNames.size();
    if (c.memberTypes.size() != n || c.values.size() != n) {
      Error(fmt::format("class {} has {} member names, {} types and {} values", c.name, n,
                        c.memberTypes.size(), c.values.size()));
      return;
    }
    // Libraries of the member objects go out before the record that names them.
    for (size_t i = 0; i < n; ++i) {
      const MemberType& t = c.memberTypes[i];
      if (t.kind == BinaryType::Primitive || t.kind == BinaryType::String) continue;
      if (const Object* target = Target(c.values[i])) {
        if (const auto* tc = std::get_if<ClassObject>(&target->body)) LibraryId(tc->library);
        if (const auto* ta = std::get_if<ArrayObject>(&target->body)) LibraryId(ArrayLibrary(*ta));
      } else if (std::holds_alternative<Null>(c.values[i]) && t.kind == BinaryType::Class) {
        LibraryId(t.library);
      }
    }
    // The record names its own library and its members' declared ones: those must be
    // out before it too, even when no member object led to them (a struct in an array,
    // a member declared of one class that holds something else).
    LibraryId(c.library);
    for (const MemberType& t : c.memberTypes) {
      if (t.kind == BinaryType::Class) LibraryId(t.library);
    }

    BeginRecord();
    auto known = classes_.find(c.name);
    if (known != classes_.end() && known->second.names == c.memberNames &&
        known->second.types == c.memberTypes) {
      out_.U8(uint8_t(RecordType::ClassWithId));
      out_.I32(id);
      out_.I32(known->second.id);
    } else {
      const bool system = c.library.empty();
      out_.U8(uint8_t(system ? RecordType::SystemClassWithMembersAndTypes
                             : RecordType::ClassWithMembersAndTypes));
      out_.I32(id);
      out_.String(c.name);
      out_.I32(static_cast<int32_t>(n));
      for (const auto& name : c.memberNames) out_.String(name);
      for (const auto& t : c.memberTypes) out_.U8(uint8_t(t.kind));
      for (const auto& t : c.memberTypes) WriteTypeInfo(t);
      if (!system) out_.I32(LibraryId(c.library));
      if (known == classes_.end()) classes_.emplace(c.name, ClassMap{id, c.memberNames, c.memberTypes});
    }
    for (size_t i = 0; i < n && error_.empty(); ++i) {
      WriteMemberValue(c.memberTypes[i], c.values[i], depth, Where{&c, 0, i});
    }
  }


  void WriteTypeInfo(const MemberType& t) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: out_.U8(uint8_t(t.primitive)); break;
      case BinaryType::SystemClass: out_.String(t.className); break;
      case BinaryType::Class:
        out_.String(t.className);
        out_.I32(LibraryId(t.library));
        break;
      default: break;
    }
  }

  bool CheckPrimitive(const MemberType& t, const Primitive& p, const Where& where) {
    if (!IsValuePrimitive(p.type)) return Error(fmt::format("{} holds a value of no primitive kind", where.Text()));
    if (t.kind == BinaryType::Primitive && t.primitive != p.type) {
      return Error(fmt::format("{} is declared {} but holds {}", where.Text(), PrimitiveName(t.primitive),
                               PrimitiveName(p.type)));
    }
    return true;
  }

  void WritePrimitiveValue(const Primitive& p, const Where& where) {
    if (p.type == PrimitiveType::Decimal) {
      out_.String(p.text);
    } else if (p.type == PrimitiveType::Char) {
      std::string utf8;
      if (!AppendCharUnit(utf8, static_cast<uint16_t>(p.bits))) {
        Error(fmt::format("{} holds a lone surrogate, which the stream cannot carry", where.Text()));
        return;
      }
      out_.Raw(utf8);
    } else {
      out_.U64(p.bits, PrimitiveSize(p.type));
    }
  }

  void WriteTypedPrimitive(const Primitive& p, const Where& where) {
    BeginRecord();
    out_.U8(uint8_t(RecordType::MemberPrimitiveTyped));
    out_.U8(uint8_t(p.type));
    WritePrimitiveValue(p, where);
  }

  void WriteMemberValue(const MemberType& t, const Value& v, int depth, const Where& where) {
    if (std::holds_alternative<Null>(v)) {
      if (t.kind == BinaryType::Primitive) {
        Error(fmt::format("{} is a primitive and cannot be null", where.Text()));
        return;
      }
      BeginRecord();
      out_.U8(uint8_t(RecordType::ObjectNull));
      return;
    }
    if (const auto* p = std::get_if<Primitive>(&v)) {
      if (!CheckPrimitive(t, *p, where)) return;
      if (t.kind == BinaryType::Primitive) {
        WritePrimitiveValue(*p, where);
      } else if (t.kind == BinaryType::Object) {
        WriteTypedPrimitive(*p, where);
      } else {
        Error(fmt::format("{} holds a primitive but is not declared as one", where.Text()));
      }
      return;
    }
    WriteReference(std::get<Ref>(v), t, depth, where);
  }

  void WriteReference(Ref r, const MemberType& t, int depth, const Where& where) {
    const Object* target = doc_.Get(r);
    if (!target) {
      Error(fmt::format("{} refers to object {} which the document does not have", where.Text(), r.object));
      return;
    }
    if (t.kind == BinaryType::Primitive) {
      Error(fmt::format("{} is a primitive but holds an object", where.Text()));
      return;
    }
    bool isNew = false;
    if (const auto* s = std::get_if<StringObject>(&target->body)) {
      const int32_t id = ObjectId(r.object, false, isNew);
      BeginRecord();
      if (isNew) {
        out_.U8(uint8_t(RecordType::BinaryObjectString));
        out_.I32(id);
        out_.String(s->value);
      } else {
        out_.U8(uint8_t(RecordType::MemberReference));
        out_.I32(id);
      }
      return;
    }
    const auto* c = std::get_if<ClassObject>(&target->body);
    const bool inPlace = c && c->valueType && t.kind != BinaryType::Object;
    const int32_t id = ObjectId(r.object, inPlace, isNew);
    if (inPlace) {
      WriteClass(*c, id, depth + 1, where);
      return;
    }
    if (isNew) queue_.push_back(r.object);
    BeginRecord();
    out_.U8(uint8_t(RecordType::MemberReference));
    out_.I32(id);
  }

  void WriteArray(const ArrayObject& a, int32_t id, int depth) {
    const size_t rank = a.lengths.size();
    if (rank == 0 || rank > 32) {
      Error(fmt::format("array {} has rank {}", id, rank));
      return;
    }
    const bool single = a.shape == ArrayShape::Single || a.shape == ArrayShape::SingleOffset;
    if (single && rank != 1) {
      Error(fmt::format("single-dimension array {} has rank {}", id, rank));
      return;
    }
    if (HasLowerBounds(a.shape) != !a.lowerBounds.empty() ||
        (!a.lowerBounds.empty() && a.lowerBounds.size() != rank)) {
      Error(fmt::format("array {} has lower bounds that do not fit its shape", id));
      return;
    }
    uint64_t total = 1;
    for (int32_t len : a.lengths) {
      if (len < 0) {
        Error(fmt::format("array {} has a negative length", id));
        return;
      }
      total *= uint64_t(len);
      if (total > (1u << 31)) break;
    }
    if (total != a.elements.size()) {
      Error(fmt::format("array {} has {} elements for lengths totalling {}", id, a.elements.size(), total));
      return;
    }
    const MemberType& e = a.element;
    if (e.kind != BinaryType::Primitive) LibraryId(ArrayLibrary(a));

    BeginRecord();
    const bool plain = a.shape == ArrayShape::Single;
    if (plain && e.kind == BinaryType::Primitive) {
      out_.U8(uint8_t(RecordType::ArraySinglePrimitive));
      out_.I32(id);
      out_.I32(a.lengths[0]);
      out_.U8(uint8_t(e.primitive));
    } else if (plain && (e.kind == BinaryType::String || e.kind == BinaryType::Object)) {
      out_.U8(uint8_t(e.kind == BinaryType::String ? RecordType::ArraySingleString
                                                    : RecordType::ArraySingleObject));
      out_.I32(id);
      out_.I32(a.lengths[0]);
    } else {
      out_.U8(uint8_t(RecordType::BinaryArray));
      out_.I32(id);
      out_.U8(uint8_t(a.shape));
      out_.I32(static_cast<int32_t>(rank));
      for (int32_t len : a.lengths) out_.I32(len);
      for (int32_t lb : a.lowerBounds) out_.I32(lb);
      out_.U8(uint8_t(e.kind));
      WriteTypeInfo(e);
    }

    for (size_t i = 0; i < a.elements.size() && error_.empty(); ++i) {
      const Value& v = a.elements[i];
      const Where where{nullptr, id, i};
      if (e.kind == BinaryType::Primitive) {
        const auto* p = std::get_if<Primitive>(&v);
        if (!p) {
          Error(where.Text() + " must be a primitive");
          return;
        }
        if (CheckPrimitive(e, *p, where)) WritePrimitiveValue(*p, where);
        continue;
      }
      if (std::holds_alternative<Null>(v)) {
        if (single) {
          ++pendingNulls_;  // folded into one record with its neighbours
        } else {
          BeginRecord();
          out_.U8(uint8_t(RecordType::ObjectNull));
        }
        continue;
      }
      if (const auto* p = std::get_if<Primitive>(&v)) {
        if (CheckPrimitive(e, *p, where)) WriteTypedPrimitive(*p, where);
        continue;
      }
      WriteReference(std::get<Ref>(v), e, depth, where);
    }
    FlushNulls();
  }

  struct ClassMap {
    int32_t id;
    std::vector<std::string> names;
    std::vector<MemberType> types;
  };

  const Document& doc_;
  ByteWriter out_;
  int32_t counter_ = 1;
  bool havePrevious_ = false;
  uint32_t previous_ = 0;
  int32_t previousId_ = 0;
  std::vector<int32_t> ids_;  // by object index; 0: none yet (ids handed out start at 1)
  std::unordered_map<std::string, int32_t> libraries_;
  const std::string* lastLibrary_ = nullptr;  // a key of libraries_ (nodes stay put)
  int32_t lastLibraryId_ = 0;
  std::unordered_map<std::string, ClassMap> classes_;
  std::deque<uint32_t> queue_;
  int32_t pendingNulls_ = 0;
  size_t valueCount_ = 0;
  size_t inPlaceWrites_ = 0;
  std::string error_;
};

}  // namespace

Result<std::vector<uint8_t>> Write(const Document& document) { return StreamWriter(document).Run(); }

}  // namespace pursuit::nrbf
