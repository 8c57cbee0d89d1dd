/*
 * Decides whether a stored car directory is believable before it becomes a SaveData. Text is
 * turned into bytes, bytes into an object graph, and the graph into a record and then a directory.
 * The graph is checked for its fields and types, the finished directory for its values. Each check
 * returns an empty string for success or the reason for the first failure, which ends the
 * decoding. The order matters, since later steps rely on what earlier ones have established.
 */
#include "progress/save_check.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "progress/nrbf/base64.h"
#include "progress/nrbf/records.h"
#include "progress/zq_data.h"

namespace pursuit {
namespace {

// One expected member of a stored class. `primitive` is compared only when `kind` is Primitive, so
// the string fields carry None there.
struct Field {
  std::string_view name;
  nrbf::BinaryType kind;
  nrbf::PrimitiveType primitive;
};

using BT = nrbf::BinaryType;
using PT = nrbf::PrimitiveType;

// CarData as the game declares it; a file of any build has exactly these.
constexpr std::array<Field, 13> kCarFields = {{
    {"index", BT::Primitive, PT::Int32},
    {"games", BT::Primitive, PT::Int32},
    {"myName", BT::String, PT::None},
    {"odometer", BT::Primitive, PT::Int32},
    {"timeRecord", BT::Primitive, PT::Single},
    {"crashRecord", BT::Primitive, PT::Int32},
    {"distanceRecord", BT::Primitive, PT::Single},
    {"itemsPicked", BT::Primitive, PT::Int32},
    {"specialsFound", BT::Primitive, PT::Int32},
    {"totalTime", BT::Primitive, PT::Single},
    {"totalCrashCount", BT::Primitive, PT::Int32},
    {"unlockDescription", BT::String, PT::None},
    {"unlocked", BT::Primitive, PT::Boolean},
}};

// The prefix stops at the comma after the key type, so the assembly details that .NET writes
// behind it, such as a version, play no part in the comparison.
constexpr std::string_view kDictionaryOfCars =
    "System.Collections.Generic.Dictionary`2[[System.String,";

// Members may come in any order. The expected names are distinct, so an equal count together with
// every name found also rules out extra and repeated members.
std::string CheckFields(const nrbf::ClassObject& c, std::span<const Field> fields) {
  if (c.memberNames.size() != fields.size()) {
    return fmt::format("{} has {} fields, expected {}", c.name, c.memberNames.size(),
                       fields.size());
  }
  for (const Field& f : fields) {
    const int i = c.Find(f.name);
    if (i < 0) return fmt::format("{} has no field \"{}\"", c.name, f.name);
    // memberTypes runs parallel to memberNames, so the position found for the name also selects
    // its type.
    const nrbf::MemberType& t = c.memberTypes[size_t(i)];
    if (t.kind != f.kind || (f.kind == BT::Primitive && t.primitive != f.primitive)) {
      return fmt::format("{}.{} is of another type", c.name, f.name);
    }
  }
  return {};
}

// The loop variable must be unsigned: as a signed char, a UTF-8 byte such as 0xC3 would be
// negative and fall below 0x20. Tabs and carriage returns are refused even when line breaks are
// allowed.
bool Printable(std::string_view s, bool lineBreaks) {
  for (unsigned char ch : s) {
    if (ch == '\n' && lineBreaks) continue;
    if (ch < 0x20 || ch == 0x7f) return false;
  }
  return true;
}

// A real number a player can reach: finite, not negative, at most `most`.
bool InRange(float v, double most) { return std::isfinite(v) && v >= 0.f && v <= most; }
// The limit is 64 bits wide so that an int32 value compares with it without narrowing.
bool InRange(int32_t v, int64_t most) { return v >= 0 && v <= most; }

// Older builds stored these two under other numbers; the start-up corrects them.
bool IndexMayDiffer(std::string_view name) { return name == "SEDAN" || name == "GROOVEBUS"; }

// Returns the first fault found, or an empty string. A name outside the catalogue is not a fault
// here; the second pass of CheckSaveMeaning judges it.
std::string CheckCar(const std::string& key, const CarData& car) {
  // FromRecord has already given a nameless record its key as name, so this catches a name that is
  // present but different.
  if (car.myName != key) return fmt::format("entry \"{}\" names its car \"{}\"", key, car.myName);
  if (key.empty() || key.size() > 32 || !Printable(key, false)) {
    return fmt::format("entry \"{}\" has no car name", key);
  }
  // CheckSaveMeaning later uses this index to look up carNames, so the range has to be settled
  // here.
  if (car.index < 0 || car.index >= ZQData::kCarCount) {
    return fmt::format("{} has car index {}", key, car.index);
  }
  // carIndex yields nothing for an unknown name, which skips the comparison.
  if (const auto known = ZQData::carIndex(key);
      known && *known != car.index && !IndexMayDiffer(key)) {
    return fmt::format("{} has car index {}, not {}", key, car.index, *known);
  }
  struct Count {
    const char* what;
    int32_t value;
    int64_t most;
  };
  // The limit of specialsFound is the car's own game count: 3 games allow at most 3 specials. The
  // games row stands first, so a negative game count is reported as such before it serves as a
  // limit.
  const Count counts[] = {
      {"games", car.games, 10'000'000},
      {"odometer", car.odometer, 1'000'000'000},
      {"crashRecord", car.crashRecord, 100'000},
      {"itemsPicked", car.itemsPicked, 100'000'000},
      {"specialsFound", car.specialsFound, car.games},
      {"totalCrashCount", car.totalCrashCount, 1'000'000'000},
  };
  for (const Count& c : counts) {
    if (!InRange(c.value, c.most)) return fmt::format("{} has {} = {}", key, c.what, c.value);
  }
  struct Real {
    const char* what;
    float value;
    double most;
  };
  const Real reals[] = {
      {"timeRecord", car.timeRecord, 1e6},
      {"distanceRecord", car.distanceRecord, 1e8},
      {"totalTime", car.totalTime, 1e9},
  };
  for (const Real& r : reals) {
    if (!InRange(r.value, r.most)) return fmt::format("{} has {} = {}", key, r.what, r.value);
  }
  // Every finished game adds to the totals and may raise the records, so no
  // record is above its total, and nothing is counted before the first game.
  if (car.crashRecord > car.totalCrashCount || car.timeRecord > car.totalTime * 1.0001f + 0.01f) {
    // The time comparison leaves slack for float rounding: with a totalTime of 100 the limit is
    // 100 * 1.0001 + 0.01, about 100.02, so a record of 100.015 passes and 100.03 fails. Crash
    // counts are integers and get no slack.
    return fmt::format("{} has a record above its total", key);
  }
  // specialsFound needs no test here, because its limit above is already 0 when games is 0.
  if (car.games == 0 && (car.timeRecord != 0.f || car.totalTime != 0.f || car.crashRecord != 0 ||
                         car.totalCrashCount != 0 || car.itemsPicked != 0)) {
    return fmt::format("{} has records without a game played", key);
  }
  // A missing description arrives as an empty string and passes. The 256 counts bytes, not
  // characters.
  if (car.unlockDescription.size() > 256 || !Printable(car.unlockDescription, true)) {
    return fmt::format("{} has a damaged description", key);
  }
  return {};
}

}  // namespace

std::string CheckSaveShape(const nrbf::Document& doc) {
  const nrbf::ClassObject* root = doc.ClassAt(nrbf::Ref{doc.root});
  if (!root || root->name != "SaveData") return "the stored root object is not a SaveData";
  // With exactly two members and both names found below, nothing else can be in the class.
  if (root->memberNames.size() != 2) return "SaveData has other fields than cars and index";
  const int cars = root->Find("cars"), index = root->Find("index");
  if (cars < 0) return "SaveData has no field \"cars\"";
  if (index < 0) return "SaveData has no field \"index\"";
  const nrbf::MemberType& carsType = root->memberTypes[size_t(cars)];
  if (carsType.kind != BT::SystemClass || !carsType.className.starts_with(kDictionaryOfCars) ||
      carsType.className.find("[CarData,") == std::string::npos) {
    return "SaveData.cars is not a directory of cars";
  }
  const nrbf::MemberType& indexType = root->memberTypes[size_t(index)];
  if (indexType.kind != BT::Primitive || indexType.primitive != PT::Int32) {
    return "SaveData.index is not a number";
  }
  // Looks through all objects of the graph instead of following the dictionary's links. A graph
  // without any CarData passes this loop; an empty directory is refused later by CheckSaveMeaning.
  for (const nrbf::Object& o : doc.objects) {
    const auto* c = std::get_if<nrbf::ClassObject>(&o.body);
    if (!c || c->name != "CarData") continue;
    if (std::string why = CheckFields(*c, kCarFields); !why.empty()) return why;
  }
  return {};
}

// Works in two passes over the cars: the first checks each entry alone and collects the catalogue
// cars present, the second uses that complete set to judge unknown names.
std::string CheckSaveMeaning(const SaveData& data) {
  if (data.cars.empty()) return "the directory is empty";
  // The limit is well above the catalogue size because names the game no longer knows may still be
  // in the file.
  if (data.cars.size() > 4 * ZQData::kCarCount) {
    return fmt::format("the directory holds {} cars", data.cars.size());
  }
  if (data.index < 0 || data.index >= ZQData::kCarCount) {
    return fmt::format("the selected car is number {}", data.index);
  }
  const CarData* og = data.cars.Find("OG");
  if (!og || !og->unlocked) return "OG, the first car, is missing or locked";
  // Shared by both passes. The callbacks have no way to end ForEach, so they test this string and
  // skip the remaining cars, which keeps the first reason.
  std::string why;
  std::set<int> catalogueIndices;
  data.cars.ForEach([&](const std::string& key, const CarData& car) {
    if (!why.empty()) return;
    why = CheckCar(key, car);
    // Inserts the catalogue's number rather than the stored one, so a SEDAN saved under an older
    // number still counts as present under its current one.
    if (ZQData::isCarName(key)) catalogueIndices.insert(*ZQData::carIndex(key));
  });
  if (!why.empty()) return why;
  // A name the game no longer knows is an old car, removed at start. One that
  // carries the number of a car missing from the file is that car's entry
  // with its name damaged.
  data.cars.ForEach([&](const std::string& key, const CarData& car) {
    // Suppose an unknown name carries index 5. If the catalogue car numbered 5 is in the file, the
    // entry passes as an old car; if that car is absent, the entry is taken for its damaged
    // remains and the file is refused.
    if (why.empty() && !ZQData::isCarName(key) && !catalogueIndices.contains(car.index)) {
      why = fmt::format("entry \"{}\" stands where {} should be", key,
                        ZQData::carNames[size_t(car.index)]);
    }
  });
  return why;
}

// `why` may be null, and it is left untouched on success.
std::optional<SaveData> DecodeCheckedSaveData(std::span<const uint8_t> bytes, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  nrbf::Result<nrbf::Document> doc = nrbf::Read(bytes);
  if (!doc) return fail(doc.error());
  // The shape has to be checked on the graph, where member names and types are still visible; the
  // record built next has fixed fields.
  if (std::string bad = CheckSaveShape(*doc); !bad.empty()) return fail(bad);
  nrbf::Result<nrbf::SaveData> record = nrbf::SaveDataFromDocument(*doc);
  if (!record) return fail(record.error());
  if (!record->cars) return fail("the save has no directory");
  // Repeated keys are looked for in the record's entry list, before the entries go into a
  // directory addressed by key.
  std::set<std::string> keys;
  for (const nrbf::CarEntry& e : *record->cars) {
    if (!keys.insert(e.key).second) return fail(fmt::format("{} is in the directory twice", e.key));
  }
  SaveData data = SaveDataFromRecord(*record);
  if (std::string bad = CheckSaveMeaning(data); !bad.empty()) return fail(bad);
  return data;
}

std::optional<SaveData> DecodeCheckedSaveDataText(const std::string& text, std::string* why) {
  nrbf::Result<std::vector<uint8_t>> bytes = nrbf::DecodeBase64(text);
  if (!bytes) {
    if (why) *why = "not Base64: " + bytes.error();
    return std::nullopt;
  }
  return DecodeCheckedSaveData(*bytes, why);
}

}  // namespace pursuit
