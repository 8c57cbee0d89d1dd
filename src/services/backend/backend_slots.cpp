// Saved-game slots: optimistic concurrency on a revision number that only grows.
#include "services/backend/backend_guard.h"
#include "services/backend/limits.h"
#include "services/backend/validation.h"

namespace pursuit::games {
namespace {

// Shares its column order with kRevision, because FromRow reads both by position: 0 revision, 1
// description, 2 data, 3 written_ms.
const Statement kLatest{
    "SELECT revision, description, data, written_ms FROM slot_revisions "
    "WHERE player_id = $1 AND slot_name = $2 ORDER BY revision DESC LIMIT 1"};
const Statement kRevision{
    "SELECT revision, description, data, written_ms FROM slot_revisions "
    "WHERE player_id = $1 AND slot_name = $2 AND revision = $3"};
// The latest revision of each slot that holds data.
const Statement kList{
    "SELECT r.slot_name, r.revision, r.description, r.written_ms, LENGTH(r.data) "
    "FROM slot_revisions r WHERE r.player_id = $1 AND r.data IS NOT NULL AND r.revision = "
    "(SELECT MAX(q.revision) FROM slot_revisions q WHERE q.player_id = r.player_id AND "
    "q.slot_name = r.slot_name) ORDER BY r.slot_name"};
// The primary key (player, slot, revision) lets one of two racing writers win.
const Statement kInsert{
    "INSERT INTO slot_revisions (player_id, slot_name, revision, description, data, written_ms) "
    "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING"};
const Statement kPrune{
    "DELETE FROM slot_revisions WHERE player_id = $1 AND slot_name = $2 AND revision <= $3"};

SlotData FromRow(std::string_view name, const DbRow& row, bool withData) {
  SlotData s;
  s.meta.name = std::string(name);
  s.meta.revision = row.Int(0);
  s.meta.description = row.Text(1);
  s.meta.updatedAtMs = row.Int(3);
  if (!row.IsNull(2)) {
    std::string bytes = row.Bytes(2);
    s.meta.size = static_cast<int64_t>(bytes.size());
    if (withData) s.data = std::move(bytes);
  }
  return s;
}

// Reads the latest state of one slot on the caller's connection, so WriteSlot can use it inside
// its own transaction. A slot without rows comes back as revision 0, the number a first commit
// must name in replacesRevision; a deleted slot comes back with its real revision and no data.
SlotData Current(DbConnection& c, const std::string& playerId, std::string_view name) {
  const DbResult r = c.Run(kLatest, {playerId, std::string(name)});
  if (r.rows.empty()) {
    SlotData never;
    never.meta.name = std::string(name);
    return never;
  }
  return FromRow(name, r.rows[0], true);
}

}  // namespace

Result<std::vector<SlotMetadata>> GamesBackend::Slots(const std::string& playerId) {
  using R = Result<std::vector<SlotMetadata>>;
  return Guard<std::vector<SlotMetadata>>([&] {
    const DbResult r = db_.Read([&](DbConnection& c) { return c.Run(kList, {playerId}); });
    std::vector<SlotMetadata> out;
    for (const DbRow& row : r.rows) {
      // The braces fill SlotMetadata by position, so the columns of kList must stay in the order
      // of its fields: name, revision, description, updatedAtMs, size.
      out.push_back(SlotMetadata{row.Text(0), row.Int(1), row.Text(2), row.Int(3), row.Int(4)});
    }
    return R::Ok(std::move(out));
  });
}

Result<SlotData> GamesBackend::ReadSlot(const std::string& playerId, std::string_view name,
                                        std::optional<int64_t> revision) {
  using R = Result<SlotData>;
  if (!IsValidSlotName(name))
    return Bad<SlotData>("slot names are 1 to 64 letters, digits, '-', '_' or '.'");
  if (revision && *revision < 1) return Bad<SlotData>("revision must be 1 or more");
  return Guard<SlotData>([&] {
    return db_.Read([&](DbConnection& c) {
      // Without a revision, a slot never written is a success at revision 0; asking for a numbered
      // revision that has no row is NotFound, whether it was pruned or not reached yet.
      if (!revision) return R::Ok(Current(c, playerId, name));
      const DbResult r = c.Run(kRevision, {playerId, std::string(name), *revision});
      if (r.rows.empty()) return R::Fail(ErrorCode::NotFound, "that revision is not kept");
      return R::Ok(FromRow(name, r.rows[0], true));
    });
  });
}

// Checks only what a delete does not take from its caller, the description and the data; the name
// and the revision are checked in WriteSlot, which both operations go through.
Result<SlotData> GamesBackend::CommitSlot(const std::string& playerId, const SlotCommit& in) {
  if (!IsCleanText(in.description, limits::kMaxDescriptionBytes, limits::kMaxDescriptionBytes,
                   true)) {
    return Bad<SlotData>("description must be at most 256 bytes of printable UTF-8");
  }
  if (in.data.size() > static_cast<size_t>(limits::kMaxSlotBytes)) {
    return Result<SlotData>::Fail(ErrorCode::TooLarge, "slot data is over 262144 bytes");
  }
  return WriteSlot(playerId, in.name, in.replacesRevision, in.description, in.data);
}

Result<SlotData> GamesBackend::DeleteSlot(const std::string& playerId, std::string_view name,
                                          int64_t replacesRevision) {
  return WriteSlot(playerId, name, replacesRevision, "", std::nullopt);
}

Result<SlotData> GamesBackend::WriteSlot(const std::string& playerId, std::string_view name,
                                         int64_t replaces, std::string_view description,
                                         const std::optional<std::string>& data) {
  using R = Result<SlotData>;
  if (!IsValidSlotName(name))
    return Bad<SlotData>("slot names are 1 to 64 letters, digits, '-', '_' or '.'");
  if (replaces < 0) return Bad<SlotData>("revision must be 0 or more");
  return Guard<SlotData>([&] {
    const int64_t now = clock_();
    return db_.Write([&](DbConnection& c) {
      auto conflict = [&] {
        R r = R::Fail(ErrorCode::Conflict,
                      "the slot has changed since revision " + std::to_string(replaces));
        r.value = Current(c, playerId, name);
        return r;
      };
      const DbResult latest = c.Run(kLatest, {playerId, std::string(name)});
      const int64_t current = latest.rows.empty() ? 0 : latest.rows[0].Int(0);
      // Say two clients both read revision 4. The first commits and makes 5; the second still
      // names 4 while current is 5, so it gets the conflict instead of overwriting.
      if (replaces != current) return conflict();
      const bool empty = latest.rows.empty() || latest.rows[0].IsNull(2);
      // Comes after the revision check, so a delete that names a stale revision is a conflict even
      // when the slot is already empty.
      if (!data && empty) return R::Fail(ErrorCode::NotFound, "the slot holds no data");
      // Only a write that fills an empty slot is counted, so overwriting still works at the limit.
      // kList leaves deleted slots out, so a delete frees a place.
      if (data && empty &&
          c.Run(kList, {playerId}).rows.size() >= static_cast<size_t>(limits::kSlotsPerPlayer)) {
        return R::Fail(ErrorCode::Forbidden, "a player keeps at most 8 slots");
      }
      const int64_t next = current + 1;
      std::vector<DbValue> row{
          playerId, std::string(name), next, std::string(description), std::monostate{}, now};
      // Index 4 is the data column, $5 in kInsert. A delete leaves the monostate there, and its
      // row carries the revision number on for the next commit.
      if (data) row[4] = DbBlob{*data};
      if (c.Run(kInsert, row).changed == 0) {
        return conflict();  // another writer took this revision a moment ago
      }
      // Keeps the newest kRevisionsKept revisions, the new one included: were the limit 3, writing
      // revision 7 would delete 4 and below and leave 5, 6 and 7. While next is no greater than
      // the limit, the bound is 0 or less and nothing matches.
      c.Run(kPrune, {playerId, std::string(name), next - limits::kRevisionsKept});
      SlotData written;
      written.meta = SlotMetadata{std::string(name), next, std::string(description), now,
                                  data ? static_cast<int64_t>(data->size()) : 0};
      return R::Ok(written);
    });
  });
}

}  // namespace pursuit::games
