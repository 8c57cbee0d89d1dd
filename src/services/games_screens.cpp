/*
 * Draws the games service's pages as one overlay and turns presses on it into calls to the service
 * and to GPManager. The Show methods go through Open, which switches the other canvases off, asks
 * for the data in Load and draws at once; the answers later fill the data fields and Refresh draws
 * them. Rows works out the row texts from those fields, for Refresh and for PressRow alike. The
 * counter request_ ties an answer to the page that asked: Load and closing raise it, and Guarded
 * drops answers carrying an older number.
 */
#include "services/games_screens.h"

#include <algorithm>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/my_utils.h"
#include "progress/score_manager.h"
#include "services/backend/games_catalogue.h"
#include "services/games_service_system.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {

// Has to agree with the size of stageBests; gp->koodit is indexed up to kStages - 1 as well.
constexpr int kStages = 8;
constexpr Color kRowColor{0.16f, 0.18f, 0.26f, 0.95f};
constexpr Color kLitColor{1.f, 0.74f, 0.f, 1.f};
constexpr Color kTextColor{1.f, 1.f, 1.f, 1.f};
constexpr Color kLitTextColor{0.08f, 0.08f, 0.12f, 1.f};
// PressRow recognises this row by its text, so Rows and PressRow must use the same constant.
constexpr const char* kRestoreRow = "RESTORE THE CARS FROM BEFORE THE DOWNLOAD";

std::string TimeText(int64_t ms) {
  return MyUtils::FormattedTime(static_cast<float>(static_cast<double>(ms) / 1000.0));
}

// "ACHIEVEMENT_ONE_MINUTE" -> "ONE MINUTE"; "Games100" -> "100 GAMES".
std::string AchievementTitle(const std::string& id) {
  if (id.rfind("Games", 0) == 0) return id.substr(5) + " GAMES";
  std::string t = id.rfind("achievement_", 0) == 0 ? id.substr(12) : id;
  // toupper is undefined for negative values, so each char is cast to unsigned first.
  for (char& c : t)
    c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// Whole bytes below 1024, then KB with one decimal: 1536 gives "1.5 KB".
std::string SizeText(int64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  return fmt::format("{:.1f} KB", static_cast<double>(bytes) / 1024.0);
}

}  // namespace

GamesScreens* GamesScreens::Instance() {
  World* w = World::current();
  return w ? w->Instance<GamesScreens>() : nullptr;
}

// When the claim fails, another overlay already holds the place, so this one destroys its own
// object and leaves before it can be marked to survive scene loads. Only an object without a
// parent is marked.
void GamesScreens::Awake() {
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  if (!gameObject().parent()) gameObject().DontDestroyOnLoad();
}

// Goes through the Refs of both views one by one. A widget added to View needs a line here too, or
// the remap passes it by.
void GamesScreens::RemapRefs(RefRemap& remap) {
  for (View& v : views) {
    remap(v.canvas);
    remap(v.title);
    remap(v.status);
    for (auto& r : v.rows) remap(r);
    for (auto& row : v.rowLabels) {
      for (auto& r : row) remap(r);
    }
    for (auto& r : v.rowBacks) remap(r);
    remap(v.prev);
    remap(v.next);
    remap(v.extra);
    remap(v.back);
    remap(v.prevLabel);
    remap(v.nextLabel);
    remap(v.extraLabel);
  }
}

// Wraps a page's answer handler. The request number is copied when the wrapper is made, so Load
// must raise request_ before it calls this. The handler gets the instance looked up at answer time
// instead of a captured this, and the weak pointer lets a waiting callback notice that alive_ is
// gone without keeping it alive.
template <class T, class F>
std::function<void(const games::Result<T>&)> GamesScreens::Guarded(F&& f) {
  return [alive = std::weak_ptr<bool>(alive_), request = request_,
          f = std::forward<F>(f)](const games::Result<T>& r) {
    if (alive.expired()) return;
    GamesScreens* self = GamesScreens::Instance();
    if (!self || self->request_ != request) return;  // the player moved on
    f(*self, r);
  };
}

// --- pages ----------------------------------------------------------------------------------

void GamesScreens::ShowAllLeaderboards() { Open(Page::AllLeaderboards); }

void GamesScreens::ShowLeaderboard(int stageIndex) {
  // Keeps the index valid for koodit and the level names: 9 becomes 7 and -1 becomes 0.
  stage = std::clamp(stageIndex, 0, kStages - 1);
  Open(Page::Leaderboard);
}

void GamesScreens::ShowAchievements() {
  achievementPage = 0;
  Open(Page::Achievements);
}

void GamesScreens::ShowSelectSave() {
  deleting = false;
  Open(Page::SelectSave);
}

void GamesScreens::Open(Page p) {
  const bool wasShown = shown();
  page = p;
  // Only on the way from hidden to shown. Going from one page to another must not call this again:
  // the canvases are already off, so a second pass would empty silenced_ and find nothing to
  // record, and Close could not switch them back on.
  if (!wasShown) TakeInput(true);
  gameObject().SetActive(true);
  Load();
  Refresh();
}

void GamesScreens::Close() {
  if (page == Page::SelectSave) log::Dev("status != SelectUIStatus.SavedGameSelected");
  page = Page::None;
  // Answers still on their way now carry an old number, so they cannot fill or redraw a closed
  // page.
  ++request_;
  TakeInput(false);
  closedOnFrame_ = world().time().frameCount();
  gameObject().SetActive(false);
}

// The frame number starts at the largest uint64_t, so before the first close the comparison does
// not match an ordinary frame.
bool GamesScreens::blocksGameInput() const {
  return shown() || closedOnFrame_ == world().time().frameCount();
}

// While shown, the game's own canvases are switched off (not their objects: the
// scene stays as it is) so keys, pads and touches reach only these screens.
void GamesScreens::TakeInput(bool on) {
  if (on) {
    silenced_.clear();
    for (Canvas* c : world().FindObjectsOfType<Canvas>()) {
      const bool mine = c == views[0].canvas.get() || c == views[1].canvas.get();
      // Canvases that were off already are not recorded, so closing does not switch on something
      // the game had hidden.
      if (mine || !c->enabled()) continue;
      c->SetEnabled(false);
      silenced_.emplace_back(c);
    }
    return;
  }
  for (const Ref<Canvas>& c : silenced_) {
    // A canvas may have been destroyed while the overlay was up; its Ref then gives null and is
    // passed over.
    if (Canvas* canvas = c.get()) canvas->SetEnabled(true);
  }
  silenced_.clear();
}

void GamesScreens::Load() {
  // Raised before the sign-in check, so even a page that ends in "NOT SIGNED IN" cuts off the
  // answers of the page before it.
  ++request_;
  problem.clear();
  GamesServiceSystem* system = GPManager::service();
  GPManager* gp = GPManager::Instance();
  if (!system || !gp || !gp->IsUserAuthenticated()) {
    problem = "NOT SIGNED IN";
    loading = false;
    return;
  }
  games::GamesService& s = system->service();
  // Set before the requests go out, so that a handler clearing it has the last word whenever its
  // answer comes.
  loading = true;
  // The shared end of a failed request: loading stops, the status line gets one of two fixed
  // texts, and the service's own message goes to the log only.
  auto failed = [](GamesScreens& self, const std::string& message) {
    self.loading = false;
    self.problem =
        message.empty() ? "THE GAMES SERVICE DID NOT ANSWER" : "THE GAMES SERVICE SAYS NO";
    log::Platform("Games service: {}", message);
    self.Refresh();
  };
  switch (page) {
    case Page::AllLeaderboards: {
      stageBests.fill(std::nullopt);
      // Counts good answers for all eight handlers; it is shared because it must outlive this
      // call. The eighth ends the loading state. If one fails, the count stays short of eight, but
      // failed has already cleared loading.
      auto answered = std::make_shared<int>(0);
      for (int i = 0; i < kStages; ++i) {
        games::LeaderboardQuery q;
        q.leaderboardId = gp->koodit[static_cast<size_t>(i)];
        q.kind = games::PageKind::Me;
        q.limit = 1;
        s.LoadLeaderboard(
            q, Guarded<games::LeaderboardPage>(
                   [i, answered, failed](GamesScreens& self,
                                         const games::Result<games::LeaderboardPage>& r) {
                     if (!r.ok()) return failed(self, r.message);
                     // Stays empty when the player has no entry on that board, which Rows shows as
                     // "NO TIME YET".
                     self.stageBests[static_cast<size_t>(i)] = r.value.me;
                     if (++*answered == kStages) self.loading = false;
                     self.Refresh();
                   }));
      }
      break;
    }
    case Page::Leaderboard: {
      entries.clear();
      games::LeaderboardQuery top;
      top.leaderboardId = gp->koodit[static_cast<size_t>(stage)];
      top.kind = games::PageKind::Top;
      top.limit = kTopEntries;
      games::LeaderboardQuery around = top;
      around.kind = games::PageKind::AroundMe;
      around.limit = kAroundMe;
      // Carries the top rows from the first answer to the second. Only the second handler fills
      // entries and redraws, so the top answer has to arrive first; this rests on the service
      // answering in the order of the requests.
      auto topRows = std::make_shared<std::vector<games::LeaderboardEntry>>();
      s.LoadLeaderboard(top, Guarded<games::LeaderboardPage>(
                                 [topRows, failed](GamesScreens& self,
                                                   const games::Result<games::LeaderboardPage>& r) {
                                   if (!r.ok()) return failed(self, r.message);
                                   *topRows = r.value.entries;
                                   self.boardTotal = r.value.total;
                                 }));
      s.LoadLeaderboard(
          around, Guarded<games::LeaderboardPage>(
                      [topRows, failed](GamesScreens& self,
                                        const games::Result<games::LeaderboardPage>& r) {
                        if (!r.ok()) return failed(self, r.message);
                        // The top rows, then those around the player not
                        // among them, in rank order.
                        std::vector<games::LeaderboardEntry> all = *topRows;
                        for (const auto& e : r.value.entries) {
                          // With ranks 1 to 5 on top and 4 to 8 around the player, 4 and 5 are
                          // found by player id and skipped, which leaves 1 to 8 once each.
                          const bool known =
                              std::any_of(all.begin(), all.end(),
                                          [&](const auto& t) { return t.playerId == e.playerId; });
                          if (!known) all.push_back(e);
                        }
                        // Stable, so players of equal rank stay in the order they were gathered,
                        // top rows first.
                        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
                          return a.rank < b.rank;
                        });
                        self.entries = std::move(all);
                        self.loading = false;
                        self.Refresh();
                      }));
      break;
    }
    case Page::Achievements:
      achievements.clear();
      s.LoadAchievements(Guarded<std::vector<games::AchievementState>>(
          [failed](GamesScreens& self,
                   const games::Result<std::vector<games::AchievementState>>& r) {
            if (!r.ok()) return failed(self, r.message);
            self.achievements = r.value;
            self.loading = false;
            self.Refresh();
          }));
      break;
    case Page::SelectSave:
      saves.clear();
      s.ListSlots(Guarded<std::vector<games::SlotMetadata>>(
          [failed](GamesScreens& self, const games::Result<std::vector<games::SlotMetadata>>& r) {
            if (!r.ok()) return failed(self, r.message);
            self.saves = r.value;
            // Cut here and not only when drawn, because PressRow uses the row number as an index
            // into saves.
            if (self.saves.size() > static_cast<size_t>(kSavesListed))
              self.saves.resize(kSavesListed);
            self.loading = false;
            self.Refresh();
          }));
      break;
    case Page::None:
      loading = false;
      break;
  }
}

// --- what the pages show ----------------------------------------------------------------------

std::string GamesScreens::Title() const {
  switch (page) {
    case Page::AllLeaderboards:
      return "LEADERBOARDS";
    case Page::Leaderboard:
      return ScoreManager::getLevelName(stage);
    case Page::Achievements:
      return "ACHIEVEMENTS";
    case Page::SelectSave:
      return deleting ? "SELECT SAVE TO DELETE" : "SELECT SAVE";
    case Page::None:
      break;
  }
  return "";
}

// The day is in UTC, not the player's time zone: 1769817600000 gives "2026-01-31". A time that
// gmtime_r cannot convert gives an empty text.
std::string GamesScreens::DayText(int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm day{};
  if (!gmtime_r(&seconds, &day)) return "";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

// Builds the rows anew from the data fields on each call and changes nothing, so PressRow can call
// it to learn what a row number stands for.
std::vector<GamesScreens::Row> GamesScreens::Rows() const {
  std::vector<Row> rows;
  const GPManager* gp = GPManager::Instance();
  // Empty without a service; the leaderboard then lights no row, even for an entry whose id is
  // empty too.
  const std::string me =
      GPManager::service() ? GPManager::service()->service().LocalPlayer().playerId : "";
  switch (page) {
    case Page::AllLeaderboards:
      for (int i = 0; i < kStages; ++i) {
        const auto& best = stageBests[static_cast<size_t>(i)];
        Row row{{ScoreManager::getLevelName(i), "", ""}, false, true};
        if (best) {
          row.cols[1] = TimeText(best->score);
          row.cols[2] = "#" + std::to_string(best->rank);
        } else {
          row.cols[1] = loading ? "..." : "NO TIME YET";
        }
        rows.push_back(row);
      }
      break;
    case Page::Leaderboard: {
      int64_t previous = 0;
      for (const auto& e : entries) {
        // A "..." row marks a jump in rank: after 5, rank 41 gets one and rank 6 does not.
        // previous is 0 before the first entry, so none comes first, and it is added only if the
        // entry after it still fits.
        if (previous && e.rank > previous + 1 && rows.size() + 1 < static_cast<size_t>(kRows)) {
          rows.push_back({{"...", "", ""}, false, false});
        }
        previous = e.rank;
        rows.push_back({{"#" + std::to_string(e.rank), e.name, TimeText(e.score)},
                        !me.empty() && e.playerId == me,
                        false});
      }
      if (entries.empty() && !loading) rows.push_back({{"NO TIMES YET", "", ""}, false, false});
      break;
    }
    case Page::Achievements: {
      const auto& ids = games::GamesCatalogue::Default().achievements;
      // Page 1 starts at id 9 and shows up to id 17.
      const size_t first = static_cast<size_t>(achievementPage * kAchievementsPerPage);
      for (size_t i = first; i < ids.size() && i < first + kAchievementsPerPage; ++i) {
        // The catalogue sets the list and its order; an achievement absent from the service's
        // answer still gets a row, as "NOT YET".
        const auto found = std::find_if(achievements.begin(), achievements.end(),
                                        [&](const auto& a) { return a.id == ids[i]; });
        const bool done = found != achievements.end() && found->completed;
        const std::string day =
            done && found->completedAtMs ? DayText(*found->completedAtMs) : std::string();
        rows.push_back({{AchievementTitle(ids[i]), done ? "DONE" : "NOT YET", day}, done, false});
      }
      break;
    }
    case Page::SelectSave:
      // The saves come first so that row i is saves[i], as PressRow expects. The restore row
      // follows them, or follows the "NO CLOUD SAVES YET" line, so its number varies.
      for (const auto& s : saves) {
        rows.push_back({{s.description.empty() ? s.name : s.description, DayText(s.updatedAtMs),
                         SizeText(s.size)},
                        false,
                        true});
      }
      if (saves.empty() && !loading) rows.push_back({{"NO CLOUD SAVES YET", "", ""}, false, false});
      if (gp && gp->HasBackup()) rows.push_back({{kRestoreRow, "", ""}, false, true});
      break;
    case Page::None:
      break;
  }
  if (rows.size() > static_cast<size_t>(kRows)) rows.resize(kRows);
  return rows;
}

// Writes both orientations each time, so turning the screen needs no new data. Widgets whose Ref
// is empty are skipped.
void GamesScreens::Refresh() {
  const std::vector<Row> rows = Rows();
  const GPManager* gp = GPManager::Instance();
  // Loading hides an error, and an error hides the cloud status, which appears on the save page
  // only.
  std::string status = loading ? "LOADING..." : problem;
  if (status.empty() && page == Page::SelectSave && gp) status = gp->cloudStatus;
  const auto& ids = games::GamesCatalogue::Default().achievements;
  // Rounds up: 20 achievements at 9 a page give (20 + 8) / 9 = 3 pages.
  const int achievementPages =
      static_cast<int>((ids.size() + kAchievementsPerPage - 1) / kAchievementsPerPage);
  for (View& v : views) {
    if (Text* t = v.title.get()) t->SetText(Title());
    if (Text* t = v.status.get()) t->SetText(status);
    for (int i = 0; i < kRows; ++i) {
      Button* b = v.rows[static_cast<size_t>(i)].get();
      if (!b) continue;
      const bool used = i < static_cast<int>(rows.size());
      b->gameObject().SetActive(used);
      // A hidden row keeps its old texts and colours; they are written again when it is next used.
      if (!used) continue;
      const Row& row = rows[static_cast<size_t>(i)];
      b->interactable = row.pressable;
      b->navigable = row.pressable;
      // A row that only tells is drawn as bright as one that opens something.
      b->colors.disabled = b->colors.normal;
      if (Image* back = v.rowBacks[static_cast<size_t>(i)].get()) {
        back->color = row.lit ? kLitColor : kRowColor;
      }
      for (size_t col = 0; col < 3; ++col) {
        if (Text* label = v.rowLabels[static_cast<size_t>(i)][col].get()) {
          label->SetText(row.cols[col]);
          label->color = row.lit ? kLitTextColor : kTextColor;
          // The dark text of a lit row gets a fully transparent outline, since the dark one is
          // meant for white text.
          label->outlineColor = row.lit ? Color{0.f, 0.f, 0.f, 0.f} : Color{0.f, 0.f, 0.f, 0.85f};
        }
      }
    }
    // PREV / NEXT page through stages or achievements; the extra button is the
    // selection screen's delete switch, or the restore of the backup.
    const bool paged = page == Page::Leaderboard || page == Page::Achievements;
    if (Button* b = v.prev.get()) b->gameObject().SetActive(paged);
    if (Button* b = v.next.get()) b->gameObject().SetActive(paged);
    if (Text* t = v.prevLabel.get())
      t->SetText(page == Page::Leaderboard ? "PREV STAGE" : "PREV PAGE");
    if (Text* t = v.nextLabel.get())
      t->SetText(page == Page::Leaderboard ? "NEXT STAGE" : "NEXT PAGE");
    if (page == Page::Achievements) {
      // Achievement pages stop at both ends, so the button that would lead past an end is switched
      // off.
      if (Button* b = v.prev.get()) b->interactable = achievementPage > 0;
      if (Button* b = v.next.get()) b->interactable = achievementPage + 1 < achievementPages;
    } else {
      // Stages wrap round, so both buttons work there; this also undoes what the achievements page
      // may have switched off.
      if (Button* b = v.prev.get()) b->interactable = true;
      if (Button* b = v.next.get()) b->interactable = true;
    }
    const bool extra = page == Page::SelectSave || page == Page::Leaderboard;
    if (Button* b = v.extra.get()) b->gameObject().SetActive(extra);
    if (Text* t = v.extraLabel.get()) {
      t->SetText(page == Page::Leaderboard ? "ALL BOARDS"
                 : deleting                ? "KEEP SAVES"
                                           : "DELETE A SAVE");
    }
  }
}

// --- actions ------------------------------------------------------------------------------------

void GamesScreens::PressRow(int row) {
  if (row < 0) return;
  switch (page) {
    case Page::AllLeaderboards:
      if (row < kStages) ShowLeaderboard(row);
      break;
    case Page::SelectSave: {
      GPManager* gp = GPManager::Instance();
      if (!gp) return;
      const std::vector<Row> rows = Rows();
      // Tested before the saves, since the restore row lies past the end of that list and the
      // bounds check below would turn it away.
      if (row < static_cast<int>(rows.size()) &&
          rows[static_cast<size_t>(row)].cols[0] == kRestoreRow) {
        gp->RestoreBackup();
        Refresh();
        return;
      }
      if (row >= static_cast<int>(saves.size())) return;
      // A copy, because Load empties saves.
      const games::SlotMetadata chosen = saves[static_cast<size_t>(row)];
      if (deleting) {
        // The delete switch holds for one choice; the next press on a save loads it unless Extra
        // is pressed again.
        deleting = false;
        gp->DeleteSave(chosen);
        Load();
        Refresh();
        return;
      }
      // A save chosen: the screen goes and the download starts.
      page = Page::None;
      // The same steps as Close but without its log line, which belongs to leaving the page with
      // no save chosen.
      ++request_;
      TakeInput(false);
      closedOnFrame_ = world().time().frameCount();
      gameObject().SetActive(false);
      gp->LoadFromCloud(chosen.name);
      break;
    }
    default:
      break;
  }
}

void GamesScreens::Prev() {
  if (page == Page::Leaderboard) {
    // Adding kStages - 1 steps back without going negative: stage 0 gives 7, and stage 3 gives 10
    // % 8 = 2.
    ShowLeaderboard((stage + kStages - 1) % kStages);
  } else if (page == Page::Achievements && achievementPage > 0) {
    --achievementPage;
    Refresh();
  }
}

void GamesScreens::Next() {
  const auto& ids = games::GamesCatalogue::Default().achievements;
  if (page == Page::Leaderboard) {
    ShowLeaderboard((stage + 1) % kStages);
  } else if (page == Page::Achievements &&
             static_cast<size_t>((achievementPage + 1) * kAchievementsPerPage) < ids.size()) {
    ++achievementPage;
    Refresh();
  }
}

void GamesScreens::Extra() {
  if (page == Page::Leaderboard) {
    ShowAllLeaderboards();
    return;
  }
  if (page != Page::SelectSave) return;
  // No new request is needed: only the title and the button's label depend on the switch, and the
  // saves stay listed.
  deleting = !deleting;
  Refresh();
}

void GamesScreens::Back() { Close(); }

void GamesScreens::Update() {
  // Without this, Cancel during play would run Close and mark the frame as one that blocks the
  // game's input.
  if (!shown()) return;
  const Input* in = Input::current();
  if (in && in->GetButtonDown("Cancel")) Back();
}

}  // namespace pursuit
