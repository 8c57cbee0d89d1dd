/*
 * Answers steering and handbrake questions from the input state at the moment of the call, with
 * nothing stored between calls. The first touch is asked before the keys and the axis.
 */
#include "vehicles/gamepad_manager.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace pursuit {

GamepadManager* GamepadManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<GamepadManager>() : nullptr;
}

void GamepadManager::Awake() {
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().root()->DontDestroyOnLoad();
}

int GamepadManager::TouchSide() {
  const Input* in = Input::current();
  const Screen* screen = Screen::current();
  // The touch count is checked first because the first touch is read below.
  if (!in || !screen || in->touchCount() < 1) return 0;
  // The half in whole pixels, as the screen reports them.
  const float half = static_cast<float>(screen->width() / 2);
  const float x = in->GetTouch(0).position.x;
  if (x < half) return -1;
  if (x > half) return 1;
  return 0;
}

bool GamepadManager::ScreenLeft() const { return TouchSide() < 0; }
bool GamepadManager::ScreenRight() const { return TouchSide() > 0; }

bool GamepadManager::IngameLeft() const {
  // Left and right are answered separately: a finger on the right half with A held makes both
  // true.
  if (ScreenLeft()) return true;
  const Input* in = Input::current();
  return in && (in->GetKey(Key::A) || in->GetAxis("Horizontal") < -treshold);
}

bool GamepadManager::IngameRight() const {
  if (ScreenRight()) return true;
  const Input* in = Input::current();
  return in && (in->GetKey(Key::D) || in->GetAxis("Horizontal") > treshold);
}

bool GamepadManager::Handbrake() const {
  const Input* in = Input::current();
  // Exactly two fingers count, so a third one releases the brake unless the button is held.
  return in && (in->touchCount() == 2 || in->GetButton("Handbrake"));
}

}  // namespace pursuit
