// Building the object graphs of the stored records.
#include "progress/nrbf/game_library.h"
#include "progress/nrbf/records.h"
#include "progress/nrbf/writer.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace pursuit::nrbf {
namespace {

// The string is built from kGameLibrary on the first call and kept, so GameType and GameClass copy
// from one place.
const std::string& GameLibrary() {
  static const std::string name(kGameLibrary);
  return name;
}

TypeName GameType(std::string_view name) { return TypeName{std::string(name), GameLibrary()}; }

// Hands out string objects the way the game's runtime shares them.
class Strings {
 public:
  // Only a reference to doc is kept, so the document must outlive this object, and the refs it
  // returns mean something in that document only.
  Strings(Document& doc, bool shareEqual) : doc_(doc), shareEqual_(shareEqual) {}

  // An absent string becomes Null, while an empty one becomes a reference to a real string object,
  // so the two stay distinct in the stream.
  Value Get(const NullableString& s) {
    if (!s) return Null{};
    return Get(*s);
  }
  Ref Get(const std::string& s) {
    // Without shareEqual, two equal texts get two objects, and the writer spells out both; with
    // it, the second lookup returns the first Ref and is written as a mere reference. Empty
    // strings go through the pool in either mode, so a document gets at most one empty string
    // object from here.
    if (!shareEqual_ && !s.empty()) return doc_.AddString(s);
    auto it = pool_.find(s);
    if (it != pool_.end()) return it->second;
    const Ref r = doc_.AddString(s);
    pool_.emplace(s, r);
    return r;
  }

 private:
  Document& doc_;
  bool shareEqual_;
  std::unordered_map<std::string, Ref> pool_;
};

ClassObject GameClass(std::string_view name) {
  ClassObject c;
  c.name = std::string(name);
  c.library = GameLibrary();
  return c;
}

const MemberType kInt32 = MemberType::Of(PrimitiveType::Int32);
const MemberType kSingle = MemberType::Of(PrimitiveType::Single);
const MemberType kBoolean = MemberType::Of(PrimitiveType::Boolean);

// The name arrives as a finished Value because the caller decides whether it shares the key's
// object. The order of the Add calls is the member order in the stream, and the writer reuses the
// first car's class metadata only while names, types and order are identical, so no member may be
// added for some cars and not for others.
Ref AddCar(Document& doc, Strings& strings, const CarData& car, Value name) {
  ClassObject c = GameClass("CarData");
  c.Reserve(13);
  c.Add("index", kInt32, Primitive::Int32(car.index));
  c.Add("games", kInt32, Primitive::Int32(car.games));
  c.Add("myName", MemberType::String(), name);
  c.Add("odometer", kInt32, Primitive::Int32(car.odometer));
  c.Add("timeRecord", kSingle, Primitive::Single(car.timeRecord));
  c.Add("crashRecord", kInt32, Primitive::Int32(car.crashRecord));
  c.Add("distanceRecord", kSingle, Primitive::Single(car.distanceRecord));
  c.Add("itemsPicked", kInt32, Primitive::Int32(car.itemsPicked));
  c.Add("specialsFound", kInt32, Primitive::Int32(car.specialsFound));
  c.Add("totalTime", kSingle, Primitive::Single(car.totalTime));
  c.Add("totalCrashCount", kInt32, Primitive::Int32(car.totalCrashCount));
  c.Add("unlockDescription", MemberType::String(), strings.Get(car.unlockDescription));
  c.Add("unlocked", kBoolean, Primitive::Boolean(car.unlocked));
  return doc.Add(std::move(c));
}

// ListRecord passes a sharing pool, so ten rows with the same mapName all refer to one string
// object.
Ref AddEntry(Document& doc, Strings& strings, const TableEntry& e) {
  ClassObject c = GameClass("TableEntry");
  c.Reserve(10);
  c.Add("mapName", MemberType::String(), strings.Get(e.mapName));
  c.Add("carName", MemberType::String(), strings.Get(e.carName));
  c.Add("latestTimeScore", kSingle, Primitive::Single(e.latestTimeScore));
  c.Add("bestScore", kSingle, Primitive::Single(e.bestScore));
  c.Add("diamond", kInt32, Primitive::Int32(e.diamond));
  c.Add("platinum", kInt32, Primitive::Int32(e.platinum));
  c.Add("gold", kInt32, Primitive::Int32(e.gold));
  c.Add("silver", kInt32, Primitive::Int32(e.silver));
  c.Add("bronze", kInt32, Primitive::Int32(e.bronze));
  c.Add("games", kInt32, Primitive::Int32(e.games));
  return doc.Add(std::move(c));
}

// Takes the same parameters in the same order as AddEntry, which lets ListRecord call either as
// addRow.
Ref AddTrophy(Document& doc, Strings& strings, const Trophy& t) {
  ClassObject c = GameClass("Trophy");
  c.Reserve(5);
  c.Add("trophyName", MemberType::String(), strings.Get(t.trophyName));
  c.Add("status", kInt32, Primitive::Int32(t.status));
  c.Add("count", kInt32, Primitive::Int32(t.count));
  c.Add("stage", kInt32, Primitive::Int32(t.stage));
  c.Add("rarity", kInt32, Primitive::Int32(t.rarity));
  return doc.Add(std::move(c));
}

// TableData and TrophyData: one member savedTable, a list of rows.
template <typename Row, typename AddRow>
Document ListRecord(std::string_view record, std::string_view rowClass,
                    const std::optional<std::vector<Row>>& rows, const ListShape& shape,
                    AddRow addRow) {
  Document doc;
  // Rows, their strings, the list, its array and the record.
  doc.objects.reserve(3 * (rows ? rows->size() : 0) + 4);
  Strings strings(doc, true);
  const TypeName rowType = GameType(rowClass);
  Value list = Null{};
  // Missing rows leave the member Null, whereas a present but empty vector still goes through
  // AddList, so "no list" and "empty list" remain different.
  if (rows) {
    std::vector<Value> items;
    items.reserve(rows->size());
    for (const Row& row : *rows) items.emplace_back(std::in_place_type<Ref>, addRow(doc, strings, row));
    list = AddList(doc, rowType, items, shape);
  }
  ClassObject c = GameClass(record);
  // The declared list type is given even when the value is Null, since the class metadata names it
  // either way.
  c.Add("savedTable", MemberType::SystemClass(ListName(rowType)), list);
  // The record goes in last, after the objects it refers to, so the root has to be set from the
  // index Add returns; the writer starts there and not at object 0.
  doc.root = doc.Add(std::move(c)).object;
  return doc;
}

// Callers get bytes or the process ends; no failure reaches them.
std::vector<uint8_t> WriteOrDie(const Document& doc) {
  auto bytes = Write(doc);
  if (!bytes) {
    // Our own graphs are well-formed by construction; a failure is a programming error.
    std::fprintf(stderr, "nrbf: record graph rejected: %s\n", bytes.error().c_str());
    std::abort();
  }
  return std::move(bytes).value();
}

}  // namespace

Document ToDocument(const SaveData& data) {
  Document doc;
  // Per car its record, key, description and directory pair; then the directory, its
  // comparer and pair array, and the record.
  doc.objects.reserve(4 * (data.cars ? data.cars->size() : 0) + 6);
  // Unlike the list records, equal texts stay separate here: two cars with the same
  // unlockDescription get two string objects.
  Strings strings(doc, false);
  const TypeName carType = GameType("CarData");
  Value cars = Null{};
  if (data.cars) {
    std::vector<std::pair<Ref, Value>> entries;
    entries.reserve(data.cars->size());
    for (const CarEntry& e : *data.cars) {
      const Ref key = strings.Get(e.key);
      // The one sharing made by hand: when the car's name equals its directory key, both refer to
      // the key's object. With key "a" and myName "a" the document holds one string, and with
      // myName "b" it holds two. The key must therefore be created first.
      const Value name = e.car.myName == e.key ? Value(key) : strings.Get(e.car.myName);
      entries.emplace_back(key, AddCar(doc, strings, e.car, name));
    }
    cars = AddStringDictionary(doc, carType, entries, data.carsShape);
  }
  ClassObject c = GameClass("SaveData");
  c.Add("cars", MemberType::SystemClass(StringDictionaryName(carType)), cars);
  c.Add("index", kInt32, Primitive::Int32(data.index));
  doc.root = doc.Add(std::move(c)).object;
  return doc;
}

// The row type is deduced from savedTable, so the class name and AddEntry have to change along
// with it.
Document ToDocument(const TableData& data) {
  return ListRecord("TableData", "TableEntry", data.savedTable, data.savedTableShape, AddEntry);
}

Document ToDocument(const TrophyData& data) {
  return ListRecord("TrophyData", "Trophy", data.savedTable, data.savedTableShape, AddTrophy);
}

// The temporary document lives until the whole expression ends, so the reference WriteOrDie takes
// stays valid while it writes.
std::vector<uint8_t> Encode(const SaveData& data) { return WriteOrDie(ToDocument(data)); }
std::vector<uint8_t> Encode(const TableData& data) { return WriteOrDie(ToDocument(data)); }
std::vector<uint8_t> Encode(const TrophyData& data) { return WriteOrDie(ToDocument(data)); }

}  // namespace pursuit::nrbf
