#include "game/canvas_menu.h"

namespace pursuit {

void CanvasMenu::RemapRefs(RefRemap& remap) {
  for (auto& p : panels) remap(p);
  remap(pauseButton);
  remap(comboText);
  remap(bg);
  remap(gameOverPanel);
  remap(roundTitle);
  remap(warningText);
  remap(topLeftTexts);
}

void CanvasMenu::ToggleMenu(MenuType type, bool on) {
  SetActive(panel(type), on);
  if (type == MenuType::game) SetActive(comboText, on);
}

bool CanvasMenu::isShown(MenuType type) const {
  const GameObject* go = panels[static_cast<int>(type)].get();
  return go && go->activeSelf();
}

void CanvasMenu::SwitchCarAndStagePanels() {
  const bool carsShown = isShown(MenuType::cars);
  ToggleMenu(MenuType::cars, !carsShown);
  ToggleMenu(MenuType::stages, carsShown);
}

void CanvasMenu::SetRoundTitle(bool on, const std::string& text) {
  roundTitleText_ = text;
  SetActive(roundTitle, on);
}

}  // namespace pursuit
