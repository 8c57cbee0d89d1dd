// Achievement progress: only rises, and the first completion time stays.
#include <cmath>
#include <unordered_map>

#include "services/backend/backend_guard.h"

namespace pursuit::games {
namespace {

// Done in the statement, so two servers reporting at once never lower the progress.
const Statement kReport{
    "INSERT INTO achievements (player_id, achievement_id, percent, completed_ms, updated_ms) "
    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, achievement_id) DO UPDATE SET "
    "percent = CASE WHEN excluded.percent > achievements.percent THEN excluded.percent "
    "ELSE achievements.percent END, "
    "completed_ms = COALESCE(achievements.completed_ms, excluded.completed_ms), "
    "updated_ms = excluded.updated_ms"};
// Selects the same columns in the same order as the statement for all achievements, because State
// reads both by position.
const Statement kOne{
    "SELECT achievement_id, percent, completed_ms FROM achievements "
    "WHERE player_id = $1 AND achievement_id = $2"};
const Statement kAll{
    "SELECT achievement_id, percent, completed_ms FROM achievements WHERE player_id = $1"};

// Completion is judged by the stored time and not by the percentage.
AchievementState State(const DbRow& row) {
  AchievementState s;
  s.id = row.Text(0);
  s.percent = row.Real(1);
  s.completed = !row.IsNull(2);
  if (s.completed) s.completedAtMs = row.Int(2);
  return s;
}

}  // namespace

Result<AchievementState> GamesBackend::ReportAchievement(const std::string& playerId,
                                                         std::string_view id, double percent) {
  using R = Result<AchievementState>;
  if (!catalogue_.HasAchievement(id)) return Bad<AchievementState>("unknown achievement id");
  // The finite test is needed for NaN, which would pass both comparisons.
  if (!std::isfinite(percent) || percent < 0.0 || percent > 100.0) {
    return Bad<AchievementState>("percent must be a number from 0 to 100");
  }
  return Guard<AchievementState>([&] {
    const int64_t now = clock_();
    return db_.Write([&](DbConnection& c) {
      // The completion time starts as null and is set only at 100. If 100 is reported and then 40,
      // the row keeps 100 and its first completion time, and only the update time moves.
      std::vector<DbValue> params{playerId, std::string(id), percent, std::monostate{}, now};
      if (percent >= 100.0) params[3] = now;
      c.Run(kReport, params);
      // Reads the row back because the stored progress may be higher than the reported one. The
      // statement before it inserted or updated that row, so the first row exists.
      return R::Ok(State(c.Run(kOne, {playerId, std::string(id)}).rows.at(0)));
    });
  });
}

Result<std::vector<AchievementState>> GamesBackend::Achievements(const std::string& playerId) {
  using R = Result<std::vector<AchievementState>>;
  return Guard<std::vector<AchievementState>>([&] {
    const DbResult rows = db_.Read([&](DbConnection& c) { return c.Run(kAll, {playerId}); });
    std::unordered_map<std::string, AchievementState> reported;
    for (const DbRow& row : rows.rows) {
      AchievementState s = State(row);
      reported[s.id] = s;
    }
    std::vector<AchievementState> out;
    // Walks the catalogue and not the rows, so the answer follows catalogue order. Unreported
    // achievements appear with default progress, and stored ids that the catalogue lacks are left
    // out.
    for (const std::string& id : catalogue_.achievements) {
      auto it = reported.find(id);
      AchievementState none;
      none.id = id;
      out.push_back(it != reported.end() ? it->second : none);
    }
    return R::Ok(std::move(out));
  });
}

}  // namespace pursuit::games
