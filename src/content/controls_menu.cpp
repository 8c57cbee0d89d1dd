/*
 * Lays out the key binding screen as a table, with a keyboard button and a gamepad button for each
 * entry of kRows. Rows step down from a starting height, and RESET and BACK are placed from where
 * the last row ended, so an added entry moves them too. A cell click goes to the BindingButton on
 * that cell, while the bottom buttons go to the game manager.
 */
#include "content/controls_menu.h"

#include "content/ui_kit.h"
#include "game/binding_button.h"
#include "game/game_manager.h"

namespace pursuit::content {

namespace {

struct ControlRow {
  const char* label;
  const char* action;
  // Picks the half of an axis: both steering rows share "Horizontal" and differ by -1 and +1. Rows
  // that are not half of an axis use 0.
  int sign;
};

constexpr ControlRow kRows[] = {
    {"STEER LEFT", "Horizontal", -1},
    {"STEER RIGHT", "Horizontal", +1},
    {"DRIFT", "Handbrake", 0},
    {"POWERUP", "UseItem", 0},
    {"PAUSE", "Pause", 0},
};

template <typename Fn>
std::function<void()> OnGame(Fn fn) {
  // The manager is looked up at the click, not when the panel is built, and a click without one
  // does nothing.
  return [fn] {
    if (GameManager* gm = GameManager::Instance()) fn(*gm);
  };
}

}  // namespace

GameObject& BuildControlsPanel(GameObject& optionsPanel, bool portrait) {
  GameObject& p = MakePanel(optionsPanel, "ControlsPanel", {0, 0, 0, 0}).gameObject();
  constexpr Vec2 kCentre{0.5f, 0.5f};
  constexpr Vec2 kTop{0.5f, 1.f};
  MakeText(p, "Heading", kTop, {0, portrait ? -110.f : -60.f}, {800, 80}, "CONTROLS", 60.f);
  // Columns: the input's name, its keys, its pad inputs.
  const float nameX = portrait ? -235.f : -400.f;
  const float keyX = portrait ? 20.f : 0.f;
  const float padX = portrait ? 245.f : 390.f;
  const Vec2 nameSize = portrait ? Vec2{230, 70} : Vec2{320, 60};
  const Vec2 cell = portrait ? Vec2{220, 80} : Vec2{360, 60};
  const float step = portrait ? 100.f : 74.f;
  float y = portrait ? 300.f : 190.f;
  MakeText(p, "KeysHeading", kCentre, {keyX, y + step * 0.8f}, {cell.x, 40}, "KEYBOARD", 26.f,
           HAlign::Center, palette::kAccent);
  MakeText(p, "PadHeading", kCentre, {padX, y + step * 0.8f}, {cell.x, 40}, "GAMEPAD", 26.f,
           HAlign::Center, palette::kAccent);
  for (const ControlRow& row : kRows) {
    MakeText(p, std::string("Name.") + row.label, kCentre, {nameX, y}, nameSize, row.label,
             portrait ? 26.f : 28.f, HAlign::Left);
    for (InputDevice device : {InputDevice::Keyboard, InputDevice::Gamepad}) {
      const float x = device == InputDevice::Keyboard ? keyX : padX;
      Button& button = MakeButton(p, std::string("Bind.") + row.label, kCentre, {x, y}, cell, "-",
                                  {}, palette::kButtonDark, palette::kText);
      auto& bind = button.gameObject().AddComponent<BindingButton>();
      bind.action = row.action;
      bind.device = device;
      bind.sign = row.sign;
      BindingButton* target = &bind;
      // Drops whatever MakeButton attached, so that Listen is the sole click handler. The captured
      // pointer is to a component on the button's own object.
      button.onClick.clear();
      button.AddListener([target] { target->Listen(); });
    }
    y -= step;
  }
  const Vec2 b = portrait ? Vec2{320, 90} : Vec2{340, 70};
  // After five rows y is -180 in landscape, which puts both buttons at -202.2. In portrait y is
  // -200, so RESET sits at -230 and BACK below it at -340.
  const float bottom = y - step * 0.3f;
  MakeButton(p, "Reset", kCentre, {portrait ? 0.f : -190.f, bottom}, b, "RESET TO DEFAULTS",
             OnGame([](GameManager& g) { g.ResetControls(); }), palette::kButtonDark,
             palette::kText);
  MakeButton(p, "Back", kCentre, {portrait ? 0.f : 190.f, portrait ? bottom - 110.f : bottom}, b,
             "BACK", OnGame([](GameManager& g) { g.ControlsToggle(); }));
  return p;
}

}  // namespace pursuit::content
