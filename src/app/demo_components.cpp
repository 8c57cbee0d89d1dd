/*
 * Moves the demo cars, fits the camera and keeps the status text current, reading the world's
 * clock and the current screen. The components share no state: DemoDriver works out its pose
 * afresh from the time, so errors do not build up, while DemoStatus remembers what it last showed.
 */
#include "app/demo_components.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"

namespace pursuit::app {

void DemoDriver::Update() {
  constexpr float kTau = 6.2831853f;
  const float t = (static_cast<float>(world().time().time()) / lapSeconds + phase) * kTau;
  const Vec3 at{radiusX * std::cos(t), 0.f, radiusZ * std::sin(t)};
  // The derivative of the position by t, so the object faces along its path: at t = 0 it is at x =
  // radiusX, heading towards +z.
  const Vec3 heading{-radiusX * std::sin(t), 0.f, radiusZ * std::cos(t)};
  transform().SetPositionAndRotation(at + Vec3{0.f, transform().position().y, 0.f},
                                     LookRotation(glm::normalize(heading)));
}

void DemoCameraFit::LateUpdate() {
  Camera* camera = GetComponent<Camera>();
  const Screen* screen = Screen::current();
  if (!camera || !screen) return;
  // The game's own rule: the portrait view is taller by height over width.
  camera->orthographicSize = screen->portrait() ? landscapeSize / screen->aspect() : landscapeSize;
}

// The shown values start at -1, which no click count matches, so the first update with a label
// writes the text.
void DemoStatus::Update() {
  if (!label) return;
  const Screen* screen = Screen::current();
  const int w = screen ? screen->width() : 0;
  const int h = screen ? screen->height() : 0;
  const bool portrait = screen && screen->portrait();
  // Rewritten only when something shown changed.
  if (clicks == shownClicks_ && w == shownW_ && h == shownH_ && portrait == shownPortrait_) return;
  shownClicks_ = clicks;
  shownW_ = w;
  shownH_ = h;
  shownPortrait_ = portrait;
  label->SetText(fmt::format("<color=#ffd23f>CLICKS</color> {}\n<color=#8fd3ff>{}x{} {}</color>",
                             clicks, w, h, portrait ? "PORTRAIT" : "LANDSCAPE"));
}

void DemoStatus::RemapRefs(RefRemap& remap) { remap(label); }

}  // namespace pursuit::app
