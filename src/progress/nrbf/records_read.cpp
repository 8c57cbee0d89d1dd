// Reading the stored records back from an object graph. The class names must match;
// library names and versions may be anything, so files of other builds load.
#include "progress/nrbf/member_access.h"
#include "progress/nrbf/records.h"

#include <fmt/format.h>

namespace pursuit::nrbf {
namespace {

// Checks of one record's members, stopping at the first problem.
class Fields {
 public:
  // Keeps references only, so the document and the object must outlive it. Make a new one for each
  // record, because the position and the error belong to one object.
  Fields(const Document& doc, const ClassObject& c) : doc_(doc), c_(c) {}

  // The current value of `out` serves as the fallback, so an absent member keeps the default of
  // the struct: a Trophy without "stage" stays at -1. Float and Bool work the same way.
  void Int(std::string_view member, int32_t& out) {
    const int i = Locate(member);
    if (const Primitive* p = Plain(i, PrimitiveType::Int32)) out = p->AsInt32();
    else Take(Int32At(c_, i, member, out), out);
  }
  void Float(std::string_view member, float& out) {
    const int i = Locate(member);
    if (const Primitive* p = Plain(i, PrimitiveType::Single)) out = p->AsSingle();
    else Take(SingleAt(c_, i, member, out), out);
  }
  void Bool(std::string_view member, bool& out) {
    const int i = Locate(member);
    if (const Primitive* p = Plain(i, PrimitiveType::Boolean)) out = p->AsBool();
    else Take(BooleanAt(c_, i, member, out), out);
  }
  void Text(std::string_view member, NullableString& out) {
    const int i = Locate(member);
    // StringAt gives nullopt for absent and for null alike, so the two are told apart here. An
    // absent trophyName stays "TROPHY", while a stored null clears it.
    if (i < 0) return;  // absent: keep the default
    Take(StringAt(doc_, c_, i, member), out);
  }

  const std::string& error() const { return error_; }

 private:
  // The member's value when it is present and of the right kind, so the checks and
  // their message are needed only otherwise.
  const Primitive* Plain(int i, PrimitiveType type) const {
    // Once there is an error the quick path is closed too; Take then drops the result, so later
    // members are left alone.
    if (i < 0 || !error_.empty()) return nullptr;
    const auto* p = std::get_if<Primitive>(&c_.values[size_t(i)]);
    return p && p->type == type ? p : nullptr;
  }

  // Members are asked for in the order the game writes them, so the next one is
  // usually right after the last.
  int Locate(std::string_view member) {
    const int i = c_.Find(member, next_);
    // After "index" is found at position 0, the search for "games" starts at 1. A member that is
    // absent leaves the position as it was, so the next one asked for is still tried there.
    if (i >= 0) next_ = size_t(i) + 1;
    return i;
  }

  template <typename R, typename T>
  void Take(R result, T& out) {
    // The first error wins; without this a later failure would replace its message.
    if (!error_.empty()) return;
    if (!result) error_ = result.error();
    else out = std::move(result).value();
  }

  const Document& doc_;
  const ClassObject& c_;
  size_t next_ = 0;
  // Empty means no failure so far, which the readers test after their last member.
  std::string error_;
};

// `what` names the value for the error message; it is called only on failure.
template <typename What>
Result<const ClassObject*> ClassNamed(const Document& doc, const Value& v, std::string_view name,
                                      What what) {
  // A null, a primitive and a reference to a string or an array all end up as a null `c`, and so
  // share one message.
  const auto* r = std::get_if<Ref>(&v);
  const ClassObject* c = r ? doc.ClassAt(*r) : nullptr;
  if (!c) return Fail(fmt::format("{} is not a record", what()));
  if (c->name != name) return Fail(fmt::format("{} is a {}, expected {}", what(), c->name, name));
  return c;
}

Result<const ClassObject*> Root(const Document& doc, std::string_view name) {
  // The root is wrapped in a Ref so that it goes through the same checks as a nested record.
  return ClassNamed(doc, Ref{doc.root}, name, [] { return "the stored root object"; });
}

template <typename What>
Result<CarData> ReadCar(const Document& doc, const Value& v, What what) {
  auto c = ClassNamed(doc, v, "CarData", what);
  if (!c) return Fail(c.error());
  CarData car;
  Fields f(doc, **c);
  // Keep the calls in the order the game writes the members, since each search starts just after
  // the last member found.
  f.Int("index", car.index);
  f.Int("games", car.games);
  f.Text("myName", car.myName);
  f.Int("odometer", car.odometer);
  f.Float("timeRecord", car.timeRecord);
  f.Int("crashRecord", car.crashRecord);
  f.Float("distanceRecord", car.distanceRecord);
  f.Int("itemsPicked", car.itemsPicked);
  f.Int("specialsFound", car.specialsFound);
  f.Float("totalTime", car.totalTime);
  f.Int("totalCrashCount", car.totalCrashCount);
  f.Text("unlockDescription", car.unlockDescription);
  f.Bool("unlocked", car.unlocked);
  // One check is enough for all the members above, because Fields holds on to the first error. The
  // half-filled car is dropped.
  if (!f.error().empty()) return Fail(f.error());
  return car;
}

template <typename What>
Result<TableEntry> ReadEntry(const Document& doc, const Value& v, What what) {
  auto c = ClassNamed(doc, v, "TableEntry", what);
  if (!c) return Fail(c.error());
  TableEntry e;
  Fields f(doc, **c);
  f.Text("mapName", e.mapName);
  f.Text("carName", e.carName);
  f.Float("latestTimeScore", e.latestTimeScore);
  f.Float("bestScore", e.bestScore);
  f.Int("diamond", e.diamond);
  f.Int("platinum", e.platinum);
  f.Int("gold", e.gold);
  f.Int("silver", e.silver);
  f.Int("bronze", e.bronze);
  f.Int("games", e.games);
  if (!f.error().empty()) return Fail(f.error());
  return e;
}

template <typename What>
Result<Trophy> ReadTrophy(const Document& doc, const Value& v, What what) {
  auto c = ClassNamed(doc, v, "Trophy", what);
  if (!c) return Fail(c.error());
  // Starts from the defaults of the struct, which is what absent members are left with.
  Trophy t;
  Fields f(doc, **c);
  f.Text("trophyName", t.trophyName);
  f.Int("status", t.status);
  f.Int("count", t.count);
  f.Int("stage", t.stage);
  f.Int("rarity", t.rarity);
  if (!f.error().empty()) return Fail(f.error());
  return t;
}

// Shared by both tables: `Data` needs savedTable and savedTableShape, and `readRow` turns one list
// item into a `Row`. One bad row fails the whole record.
template <typename Row, typename Data, typename ReadRow>
Result<Data> ReadListRecord(const Document& doc, std::string_view record, ReadRow readRow) {
  auto root = Root(doc, record);
  if (!root) return Fail(root.error());
  Data data;
  auto list = ObjectMember(**root, "savedTable");
  if (!list) return Fail(list.error());
  // An absent or null list leaves savedTable as nullopt; a list that is there but empty gives an
  // empty vector instead.
  if (!*list) return data;
  auto view = ReadList(doc, **list);
  if (!view) return Fail(view.error());
  data.savedTableShape = view->shape;
  std::vector<Row> rows;
  rows.reserve(view->items.size());
  for (size_t i = 0; i < view->items.size(); ++i) {
    // The lambda refers to `i` and `record` by reference, so readRow may call it but must not keep
    // it.
    auto row = readRow(doc, view->items[i], [&] { return fmt::format("row {} of {}", i, record); });
    if (!row) return Fail(row.error());
    rows.push_back(std::move(row).value());
  }
  data.savedTable = std::move(rows);
  return data;
}

}  // namespace

Result<SaveData> SaveDataFromDocument(const Document& doc) {
  auto root = Root(doc, "SaveData");
  if (!root) return Fail(root.error());
  SaveData data;
  auto index = Int32Member(**root, "index", 0);
  // A save without this member reads as index 0, while one of the wrong kind is an error.
  if (!index) return Fail(index.error());
  data.index = *index;
  auto cars = ObjectMember(**root, "cars");
  if (!cars) return Fail(cars.error());
  // Without a directory the result still carries the index, and `cars` stays nullopt rather than
  // becoming an empty list.
  if (!*cars) return data;
  auto view = ReadDictionary(doc, **cars);
  if (!view) return Fail(view.error());
  data.carsShape = view->shape;
  std::vector<CarEntry> entries;
  entries.reserve(view->entries.size());
  for (size_t i = 0; i < view->entries.size(); ++i) {
    const auto& [keyValue, carValue] = view->entries[i];
    // Tested apart from the check below so that a null key gets its own message. These two errors
    // give the entry's position, since there is no key to name it by.
    if (std::holds_alternative<Null>(keyValue)) return Fail(fmt::format("car entry {} has no key", i));
    const auto* keyRef = std::get_if<Ref>(&keyValue);
    const StringObject* key = keyRef ? doc.StringAt(*keyRef) : nullptr;
    if (!key) return Fail(fmt::format("the key of car entry {} should be a string", i));
    auto car = ReadCar(doc, carValue, [&] { return fmt::format("car entry '{}'", key->value); });
    if (!car) return Fail(car.error());
    // The key is taken as stored and not compared with the car's myName, so the two may differ.
    // Entries keep the order in which ReadDictionary returns them.
    entries.push_back(CarEntry{key->value, std::move(car).value()});
  }
  data.cars = std::move(entries);
  return data;
}

Result<TableData> TableDataFromDocument(const Document& doc) {
  // The lambda is needed because ReadEntry is a template over the type of `what`, and so cannot be
  // passed by name alone.
  return ReadListRecord<TableEntry, TableData>(
      doc, "TableData", [](const Document& d, const Value& v, auto what) { return ReadEntry(d, v, what); });
}

Result<TrophyData> TrophyDataFromDocument(const Document& doc) {
  return ReadListRecord<Trophy, TrophyData>(
      doc, "TrophyData", [](const Document& d, const Value& v, auto what) { return ReadTrophy(d, v, what); });
}

namespace {
template <typename T, typename F>
Result<T> DecodeWith(std::span<const uint8_t> bytes, const ReadLimits& limits, F fromDocument) {
  // The document lives only until this call returns, so `fromDocument` must give back a record
  // that does not point into it.
  auto doc = Read(bytes, limits);
  if (!doc) return Fail(doc.error());
  return fromDocument(doc.value());
}
}  // namespace

Result<SaveData> DecodeSaveData(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return DecodeWith<SaveData>(bytes, limits, SaveDataFromDocument);
}
Result<TableData> DecodeTableData(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return DecodeWith<TableData>(bytes, limits, TableDataFromDocument);
}
Result<TrophyData> DecodeTrophyData(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return DecodeWith<TrophyData>(bytes, limits, TrophyDataFromDocument);
}

}  // namespace pursuit::nrbf
