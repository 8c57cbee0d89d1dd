#pragma once
// The games service's own screens, which a phone's platform would draw over the game,
// drawn by the game in its style: every stage's board, one stage's board (the top
// entries and the rows around the player, the player's row lit), the achievements
// (done or not, with the day each was done) and the saved-game selection ("Select
// save"). One overlay above every canvas, in a landscape and a portrait layout; while
// it is shown the game's own canvases take no input, and Cancel closes it.
//
// The overlay lives as long as the application once first opened (it survives scene
// loads). Its data comes from the service through GPManager's world service, and a
// page shows "LOADING..." until the answers are in.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "services/backend/games_types.h"

namespace pursuit {

class Button;
class Canvas;
class Image;
class Text;

class GamesScreens : public Cloneable<GamesScreens> {
 public:
  static GamesScreens* Instance();

  enum class Page { None, AllLeaderboards, Leaderboard, Achievements, SelectSave };
  static constexpr int kRows = 11;
  static constexpr int kAchievementsPerPage = 9;
  static constexpr int kSavesListed = 3;
  static constexpr int kTopEntries = 5;
  static constexpr int kAroundMe = 2;

  // One orientation's widgets, made by the content builder.
  struct View {
    Ref<Canvas> canvas;
    Ref<Text> title;
    Ref<Text> status;
    std::array<Ref<Button>, kRows> rows;
    // Three columns a row: a name on the left, a middle column, a figure on the right.
    std::array<std::array<Ref<Text>, 3>, kRows> rowLabels;
    std::array<Ref<Image>, kRows> rowBacks;
    Ref<Button> prev, next, extra, back;
    Ref<Text> prevLabel, nextLabel, extraLabel;
  };
  std::array<View, 2> views;  // landscape, portrait

  // What a row shows and does.
  struct Row {
    std::array<std::string, 3> cols;
    bool lit = false;        // the player's own row
    bool pressable = false;  // a row that opens something
  };

  Page page = Page::None;
  int stage = 0;
  int achievementPage = 0;
  bool deleting = false;  // the next save chosen is deleted instead of loaded
  bool loading = false;
  // The page's data as the service last answered.
  std::array<std::optional<games::LeaderboardEntry>, 8> stageBests;
  std::vector<games::LeaderboardEntry> entries;  // one board: top, then around me
  int64_t boardTotal = 0;
  std::vector<games::AchievementState> achievements;
  std::vector<games::SlotMetadata> saves;
  std::string problem;  // the service's last error on this page

  void ShowAllLeaderboards();
  void ShowLeaderboard(int stageIndex);
  void ShowAchievements();
  void ShowSelectSave();
  void Close();
  bool shown() const { return page != Page::None; }
  // Shown, or closed in this frame (by the Cancel that the game must not also take).
  bool blocksGameInput() const;
  // Fills both views from the data (also after an answer arrives).
  void Refresh();

  // The buttons' actions.
  void PressRow(int row);
  void Prev();
  void Next();
  void Extra();
  void Back();

  // What the current page's rows show; apart from Refresh for tests.
  std::vector<Row> Rows() const;
  std::string Title() const;

  // Day texts of the achievements page: "2026-01-31".
  static std::string DayText(int64_t ms);

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Open(Page p);
  void Load();
  void TakeInput(bool on);
  template <class T, class F>
  std::function<void(const games::Result<T>&)> Guarded(F&& f);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  uint64_t request_ = 0;  // answers to an earlier page are dropped
  std::vector<Ref<Canvas>> silenced_;
  uint64_t closedOnFrame_ = ~uint64_t{0};
};

}  // namespace pursuit
