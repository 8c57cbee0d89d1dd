#pragma once
// One of the two user-interface canvases of the game scene (one laid out for
// landscape, one for portrait). It switches the menu panels on request and,
// during a run, draws the head-up display: clock, distance, wrecks and the
// carried powerup in the top-left corner, the powerup bar, the banners, the
// combo text at the wreck, the nearby-location notice, the placement warning,
// the round meter and, after the run, the game-over screen with its stars.
// The game manager calls every operation on both canvases; only the canvas of
// the current orientation does its per-frame work, so the other one keeps its
// last state until it is shown.
//
// canvas_menu.cpp       panels, layout switches, the small display operations
// canvas_menu_hud.cpp   the per-frame display and the flicker of the banners
// canvas_menu_end.cpp   the game-over texts, the medal stars and the rank
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "game/menu_types.h"

namespace pursuit {

class CollectMeter;
class GameManager;
class Image;
class RectTransform;
class Text;
class UIAnimMove;

class CanvasMenu : public Cloneable<CanvasMenu> {
 public:
  bool isPortraitCanvas = false;
  // The panels, by MenuType.
  std::array<ObjectRef, kMenuTypeCount> panels;
  ObjectRef pauseButton;
  // The controls screen inside the options panel, and the option rows it replaces.
  ObjectRef controlsPanel, optionsList;
  // A short message over the car and stage panels (why START did nothing).
  Ref<Text> menuNotice;
  double menuNoticeHideAt = 0.0;  // real time: the menus run with time stopped

  // --- banners and notices -------------------------------------------------------
  Ref<Text> itemNameTitle;  // powerup names and other short notices
  Ref<UIAnimMove> itemNameAnim;
  Ref<Text> timeStepTitle;  // rounds and milestones
  Ref<UIAnimMove> timeStepAnim;
  Ref<Text> specialNameTitle;  // the nearby-location notice
  Ref<Text> comboText;
  Ref<RectTransform> comboTransform;
  Ref<Text> itemPickedName;  // inside the item guide
  ObjectRef itemGuide;
  float comboTextHideAt = 0.f, itemNameHideAt = 0.f, specialNameHideAt = 0.f, timeStepHideAt = 0.f;
  bool wreckingBallHitting = false;
  ObjectRef warningText;

  // --- the game-over screen -----------------------------------------------------------
  Ref<Text> rank;
  Ref<Text> bustedTitle, bustedTime, bustedDist;
  Ref<Image> bustedMedal;
  std::vector<Ref<Image>> stars;
  Color inactiveCol{0.05f, 0.05f, 0.05f, 0.7f};
  Color activeCol{1.f, 0.7f, 0.f, 1.f};
  Ref<Image> bg;  // background of the restart screen (holds its content)

  // --- rounds --------------------------------------------------------------------------
  Ref<Text> roundTitle;
  Ref<CollectMeter> collectMeter;

  // --- the powerup bar and the top-left texts -------------------------------------------
  Ref<RectTransform> itemBar;
  Ref<Image> itemBarRenderer;
  ObjectRef topLeftPlate;  // the dark plate under the clock and counts
  // The carried powerup's icon (or, while nothing is carried, the running one's),
  // by powerup number; tapping it fires the carried powerup.
  Ref<Image> itemIcon;
  std::vector<UiSprite> itemIcons;
  int shownIcon = -1;
  Ref<Text> tmproTimeCode, tmproDistance, tmproCarCrashCount, tmproPowerupName, tmproRecordTimeCode;
  Color red{1.f, 0.f, 0.f, 1.f};
  Color yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
  Color white = kWhite;
  Color animColor = kWhite;  // the notice; its alpha is the fade

  // --- flicker of the banners and the combo text ---------------------------------------
  std::array<Color, 3> flickerColors{Color{0.f, 1.f, 1.f, 1.f}, Color{1.f, 0.f, 1.f, 1.f},
                                     Color{1.f, 0.92156863f, 0.015686275f, 1.f}};
  float flickerRate = 0.065f;
  float nextFlicker = 0.f;
  int currCol = 0;
  Color fadeColor{0.f, 0.f, 0.f, 0.f};

  ObjectRef& panel(MenuType type) { return panels[static_cast<int>(type)]; }

  // --- panels and layout ---------------------------------------------------------------
  // Shows or hides a panel; the game panel takes the combo text with it.
  void ToggleMenu(MenuType type, bool on);
  bool isShown(MenuType type) const;
  void TogglePauseButton(bool on) { SetActive(pauseButton, on); }
  void SetWarningText(bool on) { SetActive(warningText, on); }
  void ShowControls(bool on);
  void MenuNotice(std::string_view text, float seconds);
  void Bg(bool on);
  void TopLeftVisibility(bool on);
  void SetRoundTitle(bool on, std::string_view text);
  std::string_view roundTitleText() const;
  // The car/stage panel switch of the menus.
  void SwitchMenu();
  void SwitchToStageMenu();
  void BackFromStageMenu();
  // Both car and stage panels: shows the one that is hidden and hides the other.
  void SwitchCarAndStagePanels();

  // --- run display -----------------------------------------------------------------------
  void GameStart();
  void TimeStepTimer(std::string_view text, float seconds);
  void NameTimer(std::string_view text, float seconds);
  void SetItemNameTitle(std::string_view text);
  void SetItemPickedName(std::string_view text);
  void ItemGuide(bool on);
  void UpdateItemName(std::string_view text);
  void SetItemBarScale(float x, float y, float z);
  void ComboTextTimer(std::string_view text, float seconds);
  // A window position (pixels from the top left, y down).
  void SetComboPos(Vec3 screenPosition);
  void SetSpecialName(std::string_view text);
  void SetSpecialNameAlpha(float a);
  void UpdateCollectMeter(bool on, float x);
  void UpdateCollectMeter(float from, float to);
  void SetWreckingBallHitting(bool on) { wreckingBallHitting = on; }
  void UpdateHighscoreText();

  // --- end of run ---------------------------------------------------------------------------
  void GameOver();
  // The game-over texts; on the rounds stage a new highest round is stored first.
  void GameOver(int level);
  // The same against a highest round read before this run was stored, so that
  // both canvases tell the same story (GameManager::GameOverTexts).
  void GameOver(int level, int previousHighestRound);
  // Stores the round reached when it beats the record; returns the record before.
  static int StoreHighestRound(int level);
  void GameOverUI(bool on);
  void RestartPhase();
  void ColorStars(float score);
  void UpdateRank();
  // The medal count a score earns on this stage: 0 .. 5.
  int MedalCount(float score) const;

  // The current colour of the flicker cycle (cyan, magenta, yellow), advanced by game time.
  Color FlickerColor();

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  // Per-frame parts.
  void UpdateTopLeft(const GameManager& gm);
  void UpdateItemIcon(const GameManager& gm);
  void UpdateRunTexts(bool inRun);
  float gameTime() const;
  // Scratch for the distance and wreck texts, so steady frames do not allocate.
  std::array<char, 48> scratch_{};
};

}  // namespace pursuit
