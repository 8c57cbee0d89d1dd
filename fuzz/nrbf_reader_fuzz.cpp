// Fuzz target for the save-file reader: arbitrary bytes go to the stream reader and to
// the three record decoders. Nothing may crash, hang or allocate without bound, and
// whatever is accepted must survive a write and a read unchanged:
//   - a graph the writer takes comes back from its own bytes and writes the same bytes
//     again;
//   - a record that decodes encodes, decodes to the same fields and collection shapes,
//     and encodes to the same bytes the second time;
//   - the bytes taken as Base64 text (the preferences store's form), when they decode,
//     encode to text that decodes to the same bytes.
// Any broken promise aborts, which libFuzzer reports as a crash with the input saved.
#include "progress/nrbf/base64.h"
#include "progress/nrbf/peer_cases.h"
#include "progress/nrbf/reader.h"
#include "progress/nrbf/records.h"
#include "progress/nrbf/writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace pursuit::nrbf;

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "nrbf fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

void CheckGraphRoundTrip(const Document& doc) {
  auto first = Write(doc);
  if (!first) return;  // a graph the writer refuses (a struct holding itself, say) is fine
  auto again = Read(*first);
  if (!again) Broken("the writer's bytes do not read back", again.error());
  auto second = Write(*again);
  if (!second) Broken("a graph read from the writer's bytes is refused", second.error());
  if (*second != *first) Broken("graph", "second write differs from the first");
}

std::string Text(const std::optional<int32_t>& v) { return v ? std::to_string(*v) : "unset"; }
std::string Shape(const DictionaryShape& s) { return "version " + Text(s.version) + ", buckets " + Text(s.hashSize); }
std::string Shape(const ListShape& s) { return "capacity " + Text(s.capacity) + ", version " + Text(s.version); }
std::string Shape(const SaveData& r) { return Shape(r.carsShape); }
std::string Shape(const TableData& r) { return Shape(r.savedTableShape); }
std::string Shape(const TrophyData& r) { return Shape(r.savedTableShape); }

template <typename T>
void CheckRecordRoundTrip(const Result<T>& decoded, Result<T> (*decode)(std::span<const uint8_t>, const ReadLimits&)) {
  if (!decoded) return;
  const std::vector<uint8_t> first = Encode(*decoded);
  auto back = decode(first, ReadLimits{});
  if (!back) Broken("an encoded record does not decode", back.error());
  const std::string difference = test::FirstDifference(*decoded, *back);
  if (!difference.empty()) Broken("record fields changed", difference);
  if (Shape(*decoded) != Shape(*back)) Broken("collection shape changed", Shape(*decoded) + " -> " + Shape(*back));
  if (Encode(*back) != first) Broken("record", "second encoding differs from the first");
}

void CheckBase64(std::string_view text) {
  auto bytes = DecodeBase64(text);
  if (!bytes) return;
  auto again = DecodeBase64(EncodeBase64(*bytes));
  if (!again) Broken("our Base64 text does not decode", again.error());
  if (*again != *bytes) Broken("Base64", "bytes changed through a second encoding");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (auto doc = Read(bytes)) CheckGraphRoundTrip(*doc);
  CheckRecordRoundTrip(DecodeSaveData(bytes), DecodeSaveData);
  CheckRecordRoundTrip(DecodeTableData(bytes), DecodeTableData);
  CheckRecordRoundTrip(DecodeTrophyData(bytes), DecodeTrophyData);
  CheckBase64(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
