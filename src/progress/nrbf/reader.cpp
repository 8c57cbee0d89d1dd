/*
 * Turns the bytes of one stream into a Document in three steps: the header, then records up to
 * MessageEnd, then the replacement of stream ids by object indexes. Objects inside members and
 * elements are read by recursion and registered once their own contents are complete, so an inner
 * object gets a lower index than the one holding it. Until the last step a Ref holds a slot in a
 * list of noted ids, not an object index. The steps return plain true or false; the message of a
 * failure stays in the byte reader, and Run passes it on.
 */
#include "progress/nrbf/reader.h"

#include "progress/nrbf/byte_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

namespace pursuit::nrbf {
namespace {

// Object index by stream id. Writers number objects 1, 2, 3... (structs -1, -2...), so
// ids no larger than the stream is long go into flat tables; any others into a map.
class IdIndex {
 public:
  // The extra 1 lets an id equal to the stream length still be flat: for 300 bytes, ids -300 to
  // 300 use the tables and 301 goes to the map. This ties the size of the tables to the size of
  // the input, whatever ids it claims.
  explicit IdIndex(size_t streamBytes) : flatLimit_(int64_t(streamBytes) + 1) {}

  // False if the id is taken.
  bool Insert(int32_t id, uint32_t index) {
    // With `grow` true, null can only mean the id is out of the flat range, so the map is the one
    // other place to look.
    if (uint32_t* slot = Flat(id, true)) {
      if (*slot != kNone) return false;
      *slot = index;
      return true;
    }
    return others_.emplace(id, index).second;
  }

  // The pointer leads into a table or the map, and a later Insert may move the tables. Read the
  // index before inserting again.
  const uint32_t* Find(int32_t id) {
    if (const uint32_t* slot = Flat(id, false)) return *slot == kNone ? nullptr : slot;
    auto it = others_.find(id);
    return it == others_.end() ? nullptr : &it->second;
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The flat slot for the id, or null if it is out of the flat range (or not yet
  // grown to and `grow` is false).
  uint32_t* Flat(int32_t id, bool grow) {
    // Widened before the sign is changed, because the magnitude of INT32_MIN does not fit in an
    // int32_t.
    const int64_t magnitude = id < 0 ? -int64_t(id) : int64_t(id);
    if (magnitude >= flatLimit_) return nullptr;
    std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
    if (size_t(magnitude) >= table.size()) {
      // Null would send Find to the map, so an id that is in range but beyond the table gets a
      // slot that reads as free. Insert passes `grow` as true and so cannot write to this shared
      // slot.
      if (!grow) return &none_;
      // At least doubling keeps ids that count up from resizing the table each time: with 4 slots,
      // id 4 grows it to 8, while id 100 grows it to 101.
      table.resize(std::max<size_t>(size_t(magnitude) + 1, table.size() * 2), kNone);
    }
    return &table[size_t(magnitude)];
  }

  int64_t flatLimit_;
  std::vector<uint32_t> positive_;
  std::vector<uint32_t> negative_;
  std::unordered_map<int32_t, uint32_t> others_;
  uint32_t none_ = kNone;
};

// Good for one stream only: the ids, the counters and the read position carry on from record to
// record, and Run moves the document out at the end.
class StreamReader {
 public:
  StreamReader(std::span<const uint8_t> bytes, const ReadLimits& limits)
      : in_(bytes), limits_(limits), index_(bytes.size()) {
    // A record of the game spends some 30 bytes an object; guessing low costs a regrowth.
    doc_.objects.reserve(bytes.size() / 48);
    pending_.reserve(bytes.size() / 48);
  }

  Result<Document> Run() {
    // The order matters: Resolve needs the index of every object and the root id from the header.
    // A failing step stops the ones after it, so the error reported is that of the first failure.
    if (!ReadHeader() || !ReadRecords() || !Resolve()) return Fail(in_.error());
    return std::move(doc_);
  }

 private:
  // The layout a class record spells out, filed under that object's id so that ClassWithId records
  // can reuse it.
  struct Metadata {
    std::string name;
    std::string library;
    std::vector<std::string> names;
    std::vector<MemberType> types;
    size_t nameBytes = 0;  // what one copy of all the above costs
  };

  // Only the root id is kept, for Resolve to look up at the end; the header id is read to move
  // past it and is not checked.
  bool ReadHeader() {
    uint8_t type = 0;
    if (!in_.U8(type, "the stream header")) return false;
    if (type != uint8_t(RecordType::SerializedStreamHeader)) {
      return in_.Fail(fmt::format("not a binary object stream (first record is {} = {})",
                                  RecordName(type), type), 0);
    }
    int32_t headerId = 0, major = 0, minor = 0;
    if (!in_.I32(rootId_, "the root id") || !in_.I32(headerId, "the header id") ||
        !in_.I32(major, "the major version") || !in_.I32(minor, "the minor version")) {
      return false;
    }
    if (major != 1 || minor != 0) {
      return in_.Fail(fmt::format("stream version {}.{} is not 1.0", major, minor));
    }
    return true;
  }

  // Leaves the loop only at MessageEnd or on an error. `at` is taken before the type byte, so
  // errors about a record point at its start.
  bool ReadRecords() {
    for (;;) {
      const size_t at = in_.offset();
      uint8_t type = 0;
      if (!in_.U8(type, "a record (the stream has no MessageEnd)")) return false;
      switch (RecordType(type)) {
        case RecordType::MessageEnd:
          // MessageEnd must be the last byte: anything after it makes the whole input an error.
          if (in_.remaining() != 0) {
            return in_.Fail(fmt::format("{} bytes follow the end of the stream", in_.remaining()));
          }
          return true;
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          break;
        default: {
          int32_t id = 0;
          // The id is not needed here, since the record has registered itself; top-level objects
          // are reached through references or as the root. Record types that only make sense as
          // values, such as ObjectNull, fail inside this call.
          if (!ReadObjectRecord(type, at, false, 0, id)) return false;
          break;
        }
      }
    }
  }

  // Also called from ReadValue, as a library may be defined just before the nested object that
  // uses it.
  bool ReadLibrary() {
    int32_t id = 0;
    std::string name;
    if (!in_.I32(id, "a library id") || !in_.String(name, "a library name")) return false;
    if (!libraries_.emplace(id, std::move(name)).second) {
      return in_.Fail(fmt::format("library id {} is defined twice", id));
    }
    return true;
  }

  // The index stored is the position the object is about to take, so nothing may be added to
  // doc_.objects between the Insert and the push_back. Callers finish reading the body first,
  // which is why a reference to an enclosing object cannot be resolved on the spot.
  bool Register(int32_t id, Object obj, size_t at) {
    if (id == 0) return in_.Fail("object id 0 is reserved for null", at);
    obj.streamId = id;
    if (!index_.Insert(id, static_cast<uint32_t>(doc_.objects.size()))) {
      return in_.Fail(fmt::format("object id {} is defined twice", id), at);
    }
    doc_.objects.push_back(std::move(obj));
    return true;
  }

  // One object record (class, string or array); its id goes to outId.
  bool ReadObjectRecord(uint8_t type, size_t at, bool nested, int depth, int32_t& outId) {
    // Top-level records have depth 0 and each nested one adds 1, so a limit of 64 accepts depth 64
    // and refuses 65. This bounds the recursion through ReadValue, for arrays as well as classes.
    if (depth > limits_.maxNesting) {
      return in_.Fail(fmt::format("objects nest deeper than {} levels", limits_.maxNesting), at);
    }
    switch (RecordType(type)) {
      case RecordType::ClassWithId: return ReadClassWithId(at, nested, depth, outId);
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ReadClassWithTypes(type, at, nested, depth, outId);
      case RecordType::BinaryObjectString: {
        std::string value;
        if (!in_.I32(outId, "a string id") || !in_.String(value, "a string")) return false;
        return Register(outId, Object{0, StringObject{std::move(value)}}, at);
      }
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
      case RecordType::BinaryArray: return ReadArray(type, at, depth, outId);
      // Without member types there is no telling whether a member is raw primitive bytes or a
      // record of its own, so the values could not be read.
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
        return in_.Fail(fmt::format("{} (a class written without member types) is not supported",
                                    RecordName(type)), at);
      default:
        return in_.Fail(fmt::format("unexpected record {} ({})", RecordName(type), type), at);
    }
  }

  // The count is checked before the names are allocated: 50 members need at least 100 bytes, so
  // with 80 left the class is refused. The test for a negative count comes first because the cast
  // to size_t would make it huge.
  bool ReadClassInfo(int32_t& id, Metadata& meta) {
    int32_t count = 0;
    if (!in_.I32(id, "a class id") || !in_.String(meta.name, "a class name") ||
        !in_.I32(count, "a member count")) {
      return false;
    }
    // Each member takes at least a name length byte and a type byte.
    if (count < 0 || size_t(count) * 2 > in_.remaining()) {
      return in_.Fail(fmt::format("class {} claims {} members, more than the {} bytes left can hold",
                                  meta.name, count, in_.remaining()));
    }
    meta.names.resize(size_t(count));
    for (auto& name : meta.names) {
      if (!in_.String(name, "a member name")) return false;
    }
    return true;
  }

  // `t.kind` must be set already; it decides what follows in the stream. Kinds that reach the
  // default case have nothing more to read.
  bool ReadTypeInfo(MemberType& t) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t p = 0;
        if (!in_.U8(p, "a primitive type")) return false;
        t.primitive = PrimitiveType(p);
        if (!IsValuePrimitive(t.primitive)) {
          return in_.Fail(fmt::format("{} is not a primitive type a member can have", p));
        }
        return true;
      }
      case BinaryType::SystemClass: return in_.String(t.className, "a class name");
      case BinaryType::Class: {
        int32_t lib = 0;
        if (!in_.String(t.className, "a class name") || !in_.I32(lib, "a library id")) return false;
        return LibraryName(lib, t.library);
      }
      default: return true;
    }
  }

  // The name is charged before it is copied into the type or metadata. Copies made later for each
  // object are charged separately in ReadClassValues.
  bool LibraryName(int32_t id, std::string& out) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) {
      return in_.Fail(fmt::format("library id {} is used before any BinaryLibrary defines it", id));
    }
    if (!ChargeNames(it->second.size())) return false;
    out = it->second;
    return true;
  }

  bool ChargeNames(size_t bytes) {
    // Written as a subtraction so that the sum cannot overflow; nameBytes_ never passes the limit,
    // so the difference cannot wrap. With a limit of 100 and 90 used, 10 more pass and 11 fail.
    if (bytes > limits_.maxNameBytes - nameBytes_) {
      return in_.Fail(fmt::format("class and library names repeated through the stream add up to "
                                  "more than {} bytes", limits_.maxNameBytes));
    }
    nameBytes_ += bytes;
    return true;
  }

  bool ReadClassWithTypes(uint8_t type, size_t at, bool nested, int depth, int32_t& outId) {
    Metadata meta;
    if (!ReadClassInfo(outId, meta)) return false;
    meta.types.resize(meta.names.size());
    // Two loops, because the stream lists the kind bytes of all members first and the extra
    // details after them.
    for (auto& t : meta.types) {
      uint8_t kind = 0;
      if (!in_.U8(kind, "a member type")) return false;
      if (!IsValidBinaryType(kind)) return in_.Fail(fmt::format("{} is not a member type", kind));
      t.kind = BinaryType(kind);
    }
    for (auto& t : meta.types) {
      if (!ReadTypeInfo(t)) return false;
    }
    // Only this record type carries a library id; for the system form `library` stays empty.
    if (type == uint8_t(RecordType::ClassWithMembersAndTypes)) {
      int32_t lib = 0;
      if (!in_.I32(lib, "a library id") || !LibraryName(lib, meta.library)) return false;
    }
    // A class "CarData" from a library with a 10-byte name, with the primitive members "index" and
    // "games", costs 7 + 10 + 5 + 5 = 27 bytes. A thousand objects of it are charged 27,000.
    meta.nameBytes = meta.name.size() + meta.library.size();
    for (size_t i = 0; i < meta.names.size(); ++i) {
      meta.nameBytes += meta.names[i].size() + meta.types[i].className.size() + meta.types[i].library.size();
    }
    // Stored before the values are read, so that a nested ClassWithId can already refer to this
    // class. The map gets a copy, and the local one serves the read below.
    if (!metadata_.emplace(outId, meta).second) {
      return in_.Fail(fmt::format("object id {} is defined twice", outId), at);
    }
    return ReadClassValues(meta, outId, at, nested, depth);
  }

  // Carries only its own id and the id of an object whose layout it shares. That object's class
  // record must come earlier in the stream, unlike the target of a reference, which may come
  // later.
  bool ReadClassWithId(size_t at, bool nested, int depth, int32_t& outId) {
    int32_t metaId = 0;
    if (!in_.I32(outId, "a class id") || !in_.I32(metaId, "a metadata id")) return false;
    auto it = metadata_.find(metaId);
    if (it == metadata_.end()) {
      return in_.Fail(fmt::format("ClassWithId {} refers to metadata {} that no earlier class record "
                                  "defines", outId, metaId), at);
    }
    // Map nodes stay put while nested records add metadata.
    const Metadata& meta = it->second;
    return ReadClassValues(meta, outId, at, nested, depth);
  }

  bool ReadClassValues(const Metadata& meta, int32_t id, size_t at, bool nested, int depth) {
    // Charged before the copies below are made, for each object anew, because each ClassObject
    // holds its own set of names.
    if (!ChargeNames(meta.nameBytes)) return false;
    // Built as a local and moved in at the end: nested records append to doc_.objects, which may
    // reallocate, so a reference into it would not survive the loop.
    ClassObject c;
    c.name = meta.name;
    c.library = meta.library;
    c.valueType = nested;
    c.memberNames = meta.names;
    c.memberTypes = meta.types;
    c.values.resize(meta.names.size());
    for (size_t i = 0; i < meta.names.size(); ++i) {
      if (!ReadValue(meta.types[i], depth, false, c.values[i])) return false;
    }
    return Register(id, Object{0, std::move(c)}, at);
  }

  // Decimal is stored as text and Char takes a varying number of bytes, so both are handled before
  // the fixed-size kinds. The rest are kept as raw bits next to their type.
  bool ReadPrimitive(PrimitiveType type, Primitive& out) {
    out.type = type;
    if (type == PrimitiveType::Decimal) return in_.String(out.text, "a Decimal");
    if (type == PrimitiveType::Char) {
      uint16_t unit = 0;
      if (!in_.CharUnit(unit, "a Char")) return false;
      out.bits = unit;
      return true;
    }
    const int size = PrimitiveSize(type);
    // Needed for MemberPrimitiveTyped, whose type byte comes here straight from the stream without
    // the IsValuePrimitive check that declared types get.
    if (size <= 0) return in_.Fail(fmt::format("{} is not a primitive value type", uint8_t(type)));
    if (!in_.U64(out.bits, size_t(size), PrimitiveName(type))) return false;
    if (type == PrimitiveType::Boolean && out.bits > 1) {
      return in_.Fail(fmt::format("Boolean holds {}", out.bits));
    }
    return true;
  }

  // A member's or an element's value. Nulls folded into runs are handled by the array
  // loop; here a run is an error.
  bool ReadValue(const MemberType& t, int depth, bool inArray, Value& out) {
    // A value declared as primitive has no record byte in front; any other kind starts with one,
    // which the loop below reads.
    if (t.kind == BinaryType::Primitive) return ReadPrimitive(t.primitive, out.emplace<Primitive>());
    for (;;) {
      const size_t at = in_.offset();
      uint8_t type = 0;
      if (!in_.U8(type, "a member value")) return false;
      switch (RecordType(type)) {
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          // A library record is not a value, so go round again for the one that follows it.
          continue;
        case RecordType::ObjectNull: out = Null{}; return true;
        case RecordType::MemberReference: {
          int32_t id = 0;
          if (!in_.I32(id, "a reference")) return false;
          if (id == 0) return in_.Fail("a reference to object id 0", at);
          // The target may not have been read yet, so the Ref gets a slot number for now. If five
          // ids are noted already, a reference to id 12 becomes pending_[5] = 12 and Ref{5}; if
          // object 12 ends up at index 3, Resolve turns that into Ref{3}.
          pending_.push_back(id);
          out = Ref{static_cast<uint32_t>(pending_.size() - 1)};
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          uint8_t p = 0;
          if (!in_.U8(p, "a primitive type")) return false;
          Primitive value;
          if (!ReadPrimitive(PrimitiveType(p), value)) return false;
          out = std::move(value);
          return true;
        }
        case RecordType::ObjectNullMultiple:
        case RecordType::ObjectNullMultiple256:
          return in_.Fail(inArray ? "a run of nulls inside a struct in an array"
                                  : "a run of nulls where one member value belongs", at);
        default: {
          int32_t id = 0;
          // An object written in place becomes an object of its own in the document, and the value
          // a Ref to it, noted in the same way as a reference.
          if (!ReadObjectRecord(type, at, true, depth + 1, id)) return false;
          pending_.push_back(id);
          out = Ref{static_cast<uint32_t>(pending_.size() - 1)};
          return true;
        }
      }
    }
  }

  // The same subtraction as in ChargeNames, for the same reason. The total runs over the whole
  // stream, so many small arrays count like one large one.
  bool ChargeElements(uint64_t count, size_t at) {
    if (count > limits_.maxElements - elements_) {
      return in_.Fail(fmt::format("arrays hold more than {} elements in all", limits_.maxElements), at);
    }
    elements_ += size_t(count);
    return true;
  }

  bool ReadArray(uint8_t type, size_t at, int depth, int32_t& outId) {
    ArrayObject a;
    int32_t length = 0;
    if (RecordType(type) == RecordType::BinaryArray) {
      uint8_t shape = 0;
      int32_t rank = 0;
      if (!in_.I32(outId, "an array id") || !in_.U8(shape, "an array shape") ||
          !in_.I32(rank, "an array rank")) {
        return false;
      }
      if (shape > uint8_t(ArrayShape::RectangularOffset)) return in_.Fail(fmt::format("{} is not an array shape", shape));
      a.shape = ArrayShape(shape);
      if (rank < 1 || rank > 32) return in_.Fail(fmt::format("array rank {} is outside 1..32", rank));
      const bool single = a.shape == ArrayShape::Single || a.shape == ArrayShape::SingleOffset ||
                          a.shape == ArrayShape::Jagged || a.shape == ArrayShape::JaggedOffset;
      if (single && rank != 1) return in_.Fail(fmt::format("a one-dimensional array of rank {}", rank));
      a.lengths.assign(size_t(rank), 0);
      uint64_t total = 1;
      for (auto& len : a.lengths) {
        if (!in_.I32(len, "an array length")) return false;
        if (len < 0) return in_.Fail(fmt::format("array length {}", len));
        // Both factors are at most 2^31 - 1, so the product fits in 64 bits and can be checked
        // afterwards. Lengths of 50000 by 50000 give 2,500,000,000 and are refused; a zero length
        // gives an empty array.
        total *= uint64_t(len);
        if (total > uint64_t(INT32_MAX)) return in_.Fail("array holds more than 2^31 elements");
      }
      if (HasLowerBounds(a.shape)) {
        a.lowerBounds.assign(size_t(rank), 0);
        for (auto& lb : a.lowerBounds) {
          if (!in_.I32(lb, "an array lower bound")) return false;
        }
      }
      uint8_t kind = 0;
      if (!in_.U8(kind, "an element type")) return false;
      if (!IsValidBinaryType(kind)) return in_.Fail(fmt::format("{} is not an element type", kind));
      a.element.kind = BinaryType(kind);
      if (!ReadTypeInfo(a.element)) return false;
      // Fits, as the loop above refused totals beyond INT32_MAX.
      length = static_cast<int32_t>(total);
    } else {
      if (!in_.I32(outId, "an array id") || !in_.I32(length, "an array length")) return false;
      if (length < 0) return in_.Fail(fmt::format("array length {}", length));
      a.lengths = {length};
      if (RecordType(type) == RecordType::ArraySinglePrimitive) {
        uint8_t p = 0;
        if (!in_.U8(p, "a primitive type")) return false;
        a.element = MemberType::Of(PrimitiveType(p));
        if (!IsValuePrimitive(a.element.primitive)) {
          return in_.Fail(fmt::format("{} is not a primitive array element type", p));
        }
      } else if (RecordType(type) == RecordType::ArraySingleString) {
        a.element = MemberType::String();
      } else {
        a.element = MemberType::Object();
      }
    }
    // Elements come before Register, so objects inside the array take lower indexes than the
    // array.
    if (!ReadElements(a, uint32_t(length), depth)) return false;
    return Register(outId, Object{0, std::move(a)}, at);
  }

  bool ReadElements(ArrayObject& a, uint32_t count, int depth) {
    const size_t at = in_.offset();
    if (a.element.kind == BinaryType::Primitive) {
      // Every element takes at least one byte (a fixed size for most kinds).
      const int size = PrimitiveSize(a.element.primitive);
      // 1000 Int32 elements need 4000 bytes. Kinds without a fixed size count as one byte each, so
      // passing the check means the count is no larger than the bytes left; that is why this
      // branch does not use ChargeElements.
      const uint64_t need = uint64_t(count) * uint64_t(size > 0 ? size : 1);
      if (need > in_.remaining()) {
        return in_.Fail(fmt::format("array of {} {} needs {} bytes but {} are left", count,
                                    PrimitiveName(a.element.primitive), need, in_.remaining()));
      }
      a.elements.resize(count);
      for (auto& v : a.elements) {
        if (!ReadPrimitive(a.element.primitive, v.emplace<Primitive>())) return false;
      }
      return true;
    }
    if (!ChargeElements(count, at)) return false;
    // A count of 1,000,000 with 200 bytes left reserves only 200 slots. Null runs may still take
    // the array beyond that, up to the count.
    a.elements.reserve(std::min<size_t>(count, in_.remaining()));
    while (a.elements.size() < count) {
      uint8_t next = 0;
      // Only peeked at, because ReadValue has to read the type byte itself when this is not a run.
      if (!in_.Peek(next)) return in_.Fail("stream ends inside an array");
      if (next == uint8_t(RecordType::ObjectNullMultiple256) ||
          next == uint8_t(RecordType::ObjectNullMultiple)) {
        const size_t runAt = in_.offset();
        uint8_t skip = 0;
        in_.U8(skip, "a null run");
        int32_t run = 0;
        if (next == uint8_t(RecordType::ObjectNullMultiple256)) {
          uint8_t small = 0;
          if (!in_.U8(small, "a null count")) return false;
          run = small;
        } else if (!in_.I32(run, "a null count")) {
          return false;
        }
        const size_t left = count - a.elements.size();
        // With 10 elements declared and 7 read, a run of 4 is refused as only 3 are left. Testing
        // for less than 1 first keeps a negative run from being cast to a huge size.
        if (run < 1 || size_t(run) > left) {
          return in_.Fail(fmt::format("a run of {} nulls in an array with {} elements left", run, left),
                          runAt);
        }
        a.elements.resize(a.elements.size() + size_t(run), Null{});
        continue;
      }
      Value v;
      if (!ReadValue(a.element, depth, true, v)) return false;
      a.elements.push_back(std::move(v));
    }
    return true;
  }

  // References (and nested objects) were noted by stream id; now every object exists.
  bool Resolve() {
    // Slot i of `targets` holds the object index for the id noted in slot i of pending_.
    std::vector<uint32_t> targets(pending_.size());
    for (size_t i = 0; i < pending_.size(); ++i) {
      const uint32_t* target = index_.Find(pending_[i]);
      if (!target) {
        return in_.Fail(fmt::format("a reference to object id {}, which the stream never defines",
                                    pending_[i]));
      }
      targets[i] = *target;
    }
    const auto fix = [&](Value& v) {
      // Changes the meaning of the number from slot to object index, so it must be done exactly
      // once for each Ref.
      if (auto* r = std::get_if<Ref>(&v)) r->object = targets[r->object];
    };
    // Only classes and arrays hold values; strings have nothing to resolve.
    for (auto& obj : doc_.objects) {
      if (auto* c = std::get_if<ClassObject>(&obj.body)) {
        for (auto& v : c->values) fix(v);
      } else if (auto* a = std::get_if<ArrayObject>(&obj.body)) {
        for (auto& v : a->elements) fix(v);
      }
    }
    const uint32_t* root = index_.Find(rootId_);
    if (!root) return in_.Fail(fmt::format("the root object id {} is never defined", rootId_));
    doc_.root = *root;
    return true;
  }

  ByteReader in_;
  ReadLimits limits_;
  Document doc_;
  int32_t rootId_ = 0;
  std::unordered_map<int32_t, std::string> libraries_;
  IdIndex index_;
  // Must stay a container whose nodes do not move: ReadClassWithId holds a reference into it
  // across nested reads.
  std::unordered_map<int32_t, Metadata> metadata_;
  std::vector<int32_t> pending_;  // stream ids of referenced objects, by Ref slot
  size_t elements_ = 0;
  size_t nameBytes_ = 0;
};

}  // namespace

Result<Document> Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return StreamReader(bytes, limits).Run();
}

}  // namespace pursuit::nrbf
