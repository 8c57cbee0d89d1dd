#pragma once
// One of the two user-interface canvases of the game scene (one laid out for
// landscape, one for portrait). It switches the menu panels on request and,
// during a run, shows the head-up display.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menu_types.h"

namespace pursuit {

class CanvasMenu : public Cloneable<CanvasMenu> {
 public:
  bool isPortraitCanvas = false;
  // The panels, by MenuType.
  std::array<ObjectRef, kMenuTypeCount> panels;
  ObjectRef pauseButton;
  ObjectRef comboText;
  ObjectRef bg;
  ObjectRef gameOverPanel;
  ObjectRef roundTitle;
  ObjectRef warningText;
  ObjectRef topLeftTexts;

  ObjectRef& panel(MenuType type) { return panels[static_cast<int>(type)]; }

  // Shows or hides a panel; the game panel takes the combo text with it.
  void ToggleMenu(MenuType type, bool on);
  bool isShown(MenuType type) const;
  void TogglePauseButton(bool on) { SetActive(pauseButton, on); }
  void SetWarningText(bool on) { SetActive(warningText, on); }
  void Bg(bool on) { SetActive(bg, on); }
  void GameOverPanel(bool on) { SetActive(gameOverPanel, on); }
  void TopLeftTexts(bool on) { SetActive(topLeftTexts, on); }
  // Both car and stage panels: shows the one that is hidden and hides the other.
  void SwitchCarAndStagePanels();
  void SetRoundTitle(bool on, const std::string& text);
  const std::string& roundTitleText() const { return roundTitleText_; }

  void RemapRefs(RefRemap& remap) override;

 private:
  static void SetActive(const ObjectRef& ref, bool on) {
    if (GameObject* go = ref.get()) go->SetActive(on);
  }
  std::string roundTitleText_;
};

}  // namespace pursuit
