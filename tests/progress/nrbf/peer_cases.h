#pragma once
// The records of the Mono peer's case table (peer/NrbfPeer.cs), built here the same way.
#include "progress/nrbf/records.h"

#include <string>
#include <variant>
#include <vector>

namespace pursuit::nrbf::test {

using AnyRecord = std::variant<SaveData, TableData, TrophyData>;

struct PeerCase {
  std::string name;
  AnyRecord record;
};

std::vector<PeerCase> PeerCases();

std::vector<uint8_t> EncodeAny(const AnyRecord& record);
// Decodes bytes as the same kind of record as `like`.
Result<AnyRecord> DecodeLike(const AnyRecord& like, std::span<const uint8_t> bytes);
// First field where the records differ (floats compared bit for bit), or "" if none.
std::string FirstDifference(const AnyRecord& a, const AnyRecord& b);

}  // namespace pursuit::nrbf::test
