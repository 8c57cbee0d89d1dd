/*
 * Turns small integer seeds into sample save, score table and trophy records, wraps them with a
 * name as test cases, and offers type-independent encoding, decoding and comparison over them. The
 * builders at the top are pure functions of their arguments, so repeated calls give equal records
 * and the same bytes can be expected again. PeerCases assembles them from plain cases to edge
 * cases. EncodeAny and DecodeLike pick the codec from the type held in the variant, and
 * FirstDifference sends two records through the Compare overloads into one Differ, which keeps the
 * first mismatch.
 */
#include "progress/nrbf/peer_cases.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace pursuit::nrbf::test {
namespace {

// Holds 63 names, the count that the loop in PeerCases uses as its bound. A name's position also
// becomes that car's index and seeds its numbers, so reordering the list changes the encoded
// bytes.
const char* const kCarNames[] = {
    "OG", "MUSCLE", "HEARSE", "SEDAN", "RICKSHAW", "GROOVEBUS", "RALLY", "PICKUP", "COUPE",
    "HEAVY VAN", "MEGA", "RV", "SCRAP", "SUPER", "SUV", "TRUCK", "BEAST", "COOL BUS",
    "MINIPLANE", "TAXI", "POLICE", "AMBULANCE", "FIRE TRUCK", "BULLDOZER", "FEST VAN", "SAFARI",
    "SNOWCAT", "FROG", "CLASSIC", "COUNTRYMAN", "LOWRIDER", "TV VAN", "SLICE", "ROD", "EXPLORER",
    "TRACTOR", "OTO", "SCREAM", "HARM", "BUGSIE", "GLASSIE", "GATO", "ULTRA", "TYYNE", "THINK3R",
    "KUATO", "GUMBOLE", "H44G4", "MURPHY", "N3ON", "HOGN4S", "ST4RDOM", "N4NO", "CHIP-8",
    "COURI3R", "CONT41N3R", "KYBER", "KORBEN", "T1TAN", "UFO", "RAT RACER", "TWENNY", "LOUDER"};

const char* const kTrophyNames[] = {
    "shoppingCart", "phone", "bomb", "ufos", "monument", "rumbler", "satellite", "camera",
    "balloons", "bear", "bonsai", "bossTire", "discoBall", "fireHydrant", "tombstone", "heli",
    "hotelBall", "snowman", "rocket", "rockKing", "tank", "wreckingBall", "ruins", "cherry",
    "barrier", "bestDeals", "usedCars", "gas", "donut", "turboArrow", "dice", "scenters",
    "oilCan", "blade", "antenna", "ufoHouse", "containers", "cone", "flyingCar", "joystick",
    "computer", "can", "vhs", "skullKeys", "keys", "vokk", "wreck", "cogs", "pizza", "remote"};

// Copies the bit pattern instead of converting the value, so Bits(0x3F800000) is 1.0f and NaN
// payloads can be chosen exactly.
float Bits(uint32_t bits) {
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

uint32_t BitsOf(float f) {
  uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Derives each field from i with a different formula, so that two swapped fields tend to show. For
// i = 12: games 84, odometer 12013, timeRecord 15.0, specialsFound 0, totalTime 1209.0, "CHALLENGE
// 2" and not unlocked.
CarData Car(int i, std::string name) {
  CarData c;
  c.index = i;
  c.games = i * 7;
  c.myName = std::move(name);
  c.odometer = i * 1000 + 13;
  c.timeRecord = float(i) * 1.25f;
  c.crashRecord = i * 3;
  c.distanceRecord = float(i) * 10.5f;
  c.itemsPicked = i;
  c.specialsFound = i % 4;
  c.totalTime = float(i) * 100.75f;
  c.totalCrashCount = i * 11;
  c.unlockDescription = fmt::format("LOCKED\n\nCHALLENGE {}", i % 10);
  c.unlocked = i % 5 == 0;
  return c;
}

CarData Named(CarData c, std::string name, NullableString description) {
  c.myName = std::move(name);
  c.unlockDescription = std::move(description);
  return c;
}

// Each car needs a non-null myName, because it is dereferenced to make the entry's key. An empty
// vector still gives a present, empty directory, which is distinct from a null one.
SaveData Save(int32_t index, std::vector<CarData> cars) {
  SaveData s;
  s.index = index;
  s.cars.emplace();
  // Braces evaluate left to right, so the key is copied out of c before c is moved from.
  for (auto& c : cars) s.cars->push_back(CarEntry{*c.myName, std::move(c)});
  return s;
}

CarData Floats(int i, uint32_t a, uint32_t b, uint32_t c) {
  CarData car = Car(i, fmt::format("F{}", i));
  car.timeRecord = Bits(a);
  car.distanceRecord = Bits(b);
  car.totalTime = Bits(c);
  return car;
}

// The medal number drives all the counters. A medal of 5 gives diamond 2, platinum 0, gold 5,
// silver 10, bronze 15 and games 6; a medal of 4 would give platinum 1 and diamond 0.
TableEntry Row(NullableString map, NullableString car, float latest, float best, int medal) {
  TableEntry e;
  e.mapName = std::move(map);
  e.carName = std::move(car);
  e.latestTimeScore = latest;
  e.bestScore = best;
  e.diamond = medal == 5 ? 2 : 0;
  e.platinum = medal == 4 ? 1 : 0;
  e.gold = medal;
  e.silver = medal * 2;
  e.bronze = medal * 3;
  e.games = medal + 1;
  return e;
}

// Takes the first rows of a fixed list of five, so rows must not exceed 5 or the end iterator
// would pass the list. The fifth row is the one with a null car name.
TableData Table(size_t rows) {
  const std::vector<TableEntry> all = {
      Row("MALL", "OG", 35.5f, 35.5f, 1), Row("MALL", "MUSCLE", 12.25f, 61.0f, 2),
      Row("WINTER", "OG", 119.99f, 120.0f, 5), Row("CAR SHOP", "UNKNOWN", 0.0f, 88.5f, 3),
      Row("MALL", std::nullopt, 1e-3f, 7.0f, 0)};
  TableData t;
  t.savedTable.emplace(all.begin(), all.begin() + long(rows));
  return t;
}

// count may be at most 50, the length of kTrophyNames, which is indexed without a check. Row 49
// gets status 1, count 1, stage 6 and rarity 59.
TrophyData Trophies(int count) {
  TrophyData t;
  t.savedTable.emplace();
  for (int i = 0; i < count; ++i) {
    Trophy row;
    row.trophyName = kTrophyNames[i];
    row.status = i % 2;
    row.count = i % 3;
    row.stage = std::min(i / 8, 6);
    row.rarity = 10 + i;
    t.savedTable->push_back(row);
  }
  return t;
}

// Field-by-field comparison; `out` gets the first difference.
class Differ {
 public:
  // Compares the optionals themselves, so null and an empty string count as different; null is
  // printed without quotes to tell it from the text "null".
  void Text(const std::string& path, const NullableString& a, const NullableString& b) {
    if (a == b) return;
    Note(fmt::format("{}: {} vs {}", path, a ? "\"" + *a + "\"" : "null", b ? "\"" + *b + "\"" : "null"));
  }
  void Int(const std::string& path, int64_t a, int64_t b) {
    if (a != b) Note(fmt::format("{}: {} vs {}", path, a, b));
  }
  // Plain float comparison would call a NaN different from itself and 0.0 equal to -0.0; comparing
  // bits reverses both.
  void Float(const std::string& path, float a, float b) {
    if (BitsOf(a) != BitsOf(b)) Note(fmt::format("{}: 0x{:08X} vs 0x{:08X}", path, BitsOf(a), BitsOf(b)));
  }
  // Later differences are dropped, so the order of the Compare calls decides which one is
  // reported. An empty first means no difference so far.
  void Note(std::string s) {
    if (first.empty()) first = std::move(s);
  }
  std::string first;
};

// Fields are listed by hand: one added to CarData but not here would differ without
// FirstDifference noticing. The same goes for the two overloads below.
void Compare(Differ& d, const std::string& p, const CarData& a, const CarData& b) {
  d.Int(p + ".index", a.index, b.index);
  d.Int(p + ".games", a.games, b.games);
  d.Text(p + ".myName", a.myName, b.myName);
  d.Int(p + ".odometer", a.odometer, b.odometer);
  d.Float(p + ".timeRecord", a.timeRecord, b.timeRecord);
  d.Int(p + ".crashRecord", a.crashRecord, b.crashRecord);
  d.Float(p + ".distanceRecord", a.distanceRecord, b.distanceRecord);
  d.Int(p + ".itemsPicked", a.itemsPicked, b.itemsPicked);
  d.Int(p + ".specialsFound", a.specialsFound, b.specialsFound);
  d.Float(p + ".totalTime", a.totalTime, b.totalTime);
  d.Int(p + ".totalCrashCount", a.totalCrashCount, b.totalCrashCount);
  d.Text(p + ".unlockDescription", a.unlockDescription, b.unlockDescription);
  d.Int(p + ".unlocked", a.unlocked, b.unlocked);
}

void Compare(Differ& d, const std::string& p, const TableEntry& a, const TableEntry& b) {
  d.Text(p + ".mapName", a.mapName, b.mapName);
  d.Text(p + ".carName", a.carName, b.carName);
  d.Float(p + ".latestTimeScore", a.latestTimeScore, b.latestTimeScore);
  d.Float(p + ".bestScore", a.bestScore, b.bestScore);
  d.Int(p + ".diamond", a.diamond, b.diamond);
  d.Int(p + ".platinum", a.platinum, b.platinum);
  d.Int(p + ".gold", a.gold, b.gold);
  d.Int(p + ".silver", a.silver, b.silver);
  d.Int(p + ".bronze", a.bronze, b.bronze);
  d.Int(p + ".games", a.games, b.games);
}

void Compare(Differ& d, const std::string& p, const Trophy& a, const Trophy& b) {
  d.Text(p + ".trophyName", a.trophyName, b.trophyName);
  d.Int(p + ".status", a.status, b.status);
  d.Int(p + ".count", a.count, b.count);
  d.Int(p + ".stage", a.stage, b.stage);
  d.Int(p + ".rarity", a.rarity, b.rarity);
}

// Row is the template parameter here and hides the function of that name. Null against an empty
// list is a difference, and the sizes must match before the loop indexes both lists.
template <typename Row>
void CompareRows(Differ& d, const std::string& p, const std::optional<std::vector<Row>>& a,
                 const std::optional<std::vector<Row>>& b) {
  if (a.has_value() != b.has_value()) return d.Note(p + ": null vs list");
  if (!a) return;
  if (a->size() != b->size()) return d.Note(fmt::format("{}: {} vs {} rows", p, a->size(), b->size()));
  for (size_t i = 0; i < a->size(); ++i) Compare(d, fmt::format("{}[{}]", p, i), (*a)[i], (*b)[i]);
}

// Entries are paired by position, not looked up by key, so the same cars in another order are
// reported as different.
void CompareRecords(Differ& d, const SaveData& a, const SaveData& b) {
  d.Int("index", a.index, b.index);
  if (a.cars.has_value() != b.cars.has_value()) return d.Note("cars: null vs directory");
  if (!a.cars) return;
  if (a.cars->size() != b.cars->size()) return d.Note(fmt::format("cars: {} vs {} entries", a.cars->size(), b.cars->size()));
  for (size_t i = 0; i < a.cars->size(); ++i) {
    const auto& x = (*a.cars)[i];
    const auto& y = (*b.cars)[i];
    d.Text(fmt::format("cars[{}].key", i), x.key, y.key);
    Compare(d, fmt::format("cars[{}]", x.key), x.car, y.car);
  }
}
void CompareRecords(Differ& d, const TableData& a, const TableData& b) {
  CompareRows(d, "savedTable", a.savedTable, b.savedTable);
}
void CompareRecords(Differ& d, const TrophyData& a, const TrophyData& b) {
  CompareRows(d, "savedTable", a.savedTable, b.savedTable);
}

}  // namespace

// The order and names must equal what the peer prints for "list". Each name is also a file name
// stem and the first word of a verdict line, so it must be unique and contain no space.
std::vector<PeerCase> PeerCases() {
  std::vector<PeerCase> cases;
  cases.push_back({"save_empty_directory", Save(0, {})});
  SaveData nullDirectory;
  nullDirectory.index = 5;
  cases.push_back({"save_null_directory", nullDirectory});
  cases.push_back({"save_one_car", Save(0, {Car(0, "OG")})});
  std::vector<CarData> all;
  for (int i = 0; i < 63; ++i) all.push_back(Car(i, kCarNames[i]));
  cases.push_back({"save_all_cars", Save(12, all)});

  // Covers null against empty text, multi-byte characters and long strings. The format stores a
  // string's UTF-8 byte length in groups of seven bits: 300 bytes need a two-byte prefix (ac 02),
  // and 20000 two-byte characters make 40000 bytes, which need three.
  SaveData strings = Save(3, {Named(Car(1, ""), "", std::nullopt),
                              Named(Car(2, "ÄÖÜ ÆØÅ"), "ÄÖÜ ÆØÅ", "ÄÄ"),
                              Named(Car(3, "日本車"), "日本車", "🚗 LOCKED"),
                              Named(Car(4, "LONG"), "LONG", std::string(300, 'x')),
                              Named(Car(5, "HUGE"), "HUGE", [] {
                                std::string s;
                                for (int i = 0; i < 20000; ++i) s += "é";
                                return s;
                              }()),
                              Named(Car(6, "EMPTY"), "EMPTY", std::string())});
  // Added after Save because Save cannot take a null name; the key stays "NULLNAME" while the
  // car's own name is null.
  CarData nameless = Car(7, "NULLNAME");
  nameless.myName.reset();
  strings.cars->push_back({"NULLNAME", nameless});
  // Key and car name disagree here, so a codec that fills one from the other is caught.
  CarData other = Car(8, "KEY");
  other.myName = "OTHER";
  strings.cars->push_back({"KEY", other});
  cases.push_back({"save_strings", strings});

  // The IEEE 754 edges: quiet NaNs of both signs, both infinities, the smallest and largest
  // subnormals, the largest finite values of both signs, negative zero, the smallest normal, a
  // signalling NaN and 1.0.
  SaveData floats = Save(INT32_MIN, {Floats(0, 0x7FC00000u, 0xFFC00000u, 0x7F800000u),
                                     Floats(1, 0xFF800000u, 0x00000001u, 0x007FFFFFu),
                                     Floats(2, 0x7F7FFFFFu, 0x80000000u, 0x00800000u),
                                     Floats(3, 0xFF7FFFFFu, 0x7FA00001u, 0x3F800000u)});
  (*floats.cars)[0].car.games = INT32_MAX;
  (*floats.cars)[1].car.odometer = INT32_MIN;
  cases.push_back({"save_extreme_floats", floats});

  cases.push_back({"table_null", TableData{}});
  cases.push_back({"table_empty", Table(0)});
  // Three, four and five rows fall below, at and beyond 4, the first capacity of a .NET List<T>
  // grown by adding items.
  cases.push_back({"table_three_rows", Table(3)});
  cases.push_back({"table_four_rows", Table(4)});
  cases.push_back({"table_five_rows", Table(5)});
  cases.push_back({"trophies_empty", Trophies(0)});
  // These rows hold whatever default construction gives, so this case depends on Trophy's default
  // member values.
  TrophyData defaults;
  defaults.savedTable = std::vector<Trophy>{Trophy{}, Trophy{}};
  cases.push_back({"trophies_defaults", defaults});
  cases.push_back({"trophies_all", Trophies(50)});
  return cases;
}

std::vector<uint8_t> EncodeAny(const AnyRecord& record) {
  return std::visit([](const auto& r) { return Encode(r); }, record);
}

// Only the type held by like matters; its contents are not read. A decoding error is passed on
// with its text unchanged.
Result<AnyRecord> DecodeLike(const AnyRecord& like, std::span<const uint8_t> bytes) {
  return std::visit(
      [&](const auto& r) -> Result<AnyRecord> {
        using T = std::decay_t<decltype(r)>;
        // The last branch takes every remaining type, so a new alternative in AnyRecord needs a
        // branch of its own.
        Result<T> decoded = [&] {
          if constexpr (std::is_same_v<T, SaveData>) return DecodeSaveData(bytes);
          else if constexpr (std::is_same_v<T, TableData>) return DecodeTableData(bytes);
          else return DecodeTrophyData(bytes);
        }();
        if (!decoded) return Fail(decoded.error());
        return AnyRecord(std::move(decoded).value());
      },
      like);
}

std::string FirstDifference(const AnyRecord& a, const AnyRecord& b) {
  // Must come first: std::get below throws if b holds another type than a.
  if (a.index() != b.index()) return "different kinds of record";
  Differ d;
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        CompareRecords(d, x, std::get<T>(b));
      },
      a);
  return d.first;
}

}  // namespace pursuit::nrbf::test
