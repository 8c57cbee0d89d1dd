/*
 * Builds hint lines from the bindings in force and keeps a child text in step with them. Each late
 * update condenses the device and the relevant bindings into one number, and strings are built
 * only when that number differs from the last one written. The steering hint also adds up steering
 * time during a run and deactivates its own object once there is enough.
 */
#include "game/control_hints.h"

#include <cmath>
#include <span>

#include "engine/core/world.h"
#include "engine/input/binding_labels.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"

namespace pursuit {

namespace {

// "NAME: LABELS", or nothing when the action has no input on the device.
std::string Entry(const InputBindings& b, const char* action, InputDevice d, const char* name) {
  const std::string labels = JoinLabels(ActionLabels(b, action, d));
  return labels.empty() ? std::string() : std::string(name) + ": " + labels;
}

// Skips empty parts together with their gap, so an unbound action leaves no stray spacing.
std::string Joined(std::initializer_list<std::string> parts, const char* gap = "    ") {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += gap;
    out += p;
  }
  return out;
}

}  // namespace

std::string SteerHintText(const InputBindings& b, InputDevice d) {
  if (d == InputDevice::Touch) return "TOUCH LEFT OR RIGHT TO STEER\nTWO FINGERS: DRIFT";
  const std::string left = JoinLabels(ActionLabels(b, "Horizontal", d, -1));
  const std::string right = JoinLabels(ActionLabels(b, "Horizontal", d, +1));
  std::string steer;
  // Equal labels for both directions are written once, and two empty ones drop the steering part.
  // Otherwise "A" and "D" give "STEER: A  |  D", and a side without labels takes the separator
  // with it.
  if (left == right) {
    steer = left.empty() ? std::string() : "STEER: " + left;
  } else {
    steer = "STEER: " + Joined({left, right}, "  |  ");
  }
  return Joined({steer, Entry(b, "Handbrake", d, "DRIFT")}) + "\n" +
         Joined({Entry(b, "UseItem", d, "POWERUP"), Entry(b, "Pause", d, "PAUSE")});
}

std::string UseItemHintText(const InputBindings& b, InputDevice d) {
  if (d == InputDevice::Touch) return "TAP WITH TWO FINGERS TO USE IT";
  const std::string labels = JoinLabels(ActionLabels(b, "UseItem", d));
  return labels.empty() ? std::string("NO POWERUP KEY: SET ONE IN OPTIONS")
                        : "PRESS " + labels + " TO USE IT";
}

std::string RestartHintText(const InputBindings& b, InputDevice d) {
  if (d == InputDevice::Touch) return "TAP TO DRIVE AGAIN";
  std::vector<std::string> again = ActionLabels(b, "Submit", d);
  for (std::string& l : ActionLabels(b, "Handbrake", d)) again.push_back(std::move(l));
  const std::string title = JoinLabels(ActionLabels(b, "Cancel", d), 1);
  return Joined({JoinLabels(again, 2) + ": DRIVE AGAIN", title.empty() ? "" : title + ": TITLE"});
}

void ControlHint::Write(Text& text, const InputBindings& b, InputDevice device) const {
  switch (kind) {
    case Kind::Steer:
      text.SetText(SteerHintText(b, device));
      break;
    case Kind::UseItem:
      text.SetText(UseItemHintText(b, device));
      break;
    case Kind::Restart:
      text.SetText(RestartHintText(b, device));
      break;
  }
}

namespace {

// The actions whose keys a hint of `kind` names.
std::span<const char* const> HintActions(ControlHint::Kind kind) {
  // These lists must cover each action that the matching text function reads; one left out would
  // keep the old text on screen after its key is remapped.
  static constexpr const char* kSteer[] = {"Horizontal", "Handbrake", "UseItem", "Pause"};
  static constexpr const char* kUseItem[] = {"UseItem"};
  static constexpr const char* kRestart[] = {"Submit", "Handbrake", "Cancel"};
  switch (kind) {
    case ControlHint::Kind::Steer:
      return kSteer;
    case ControlHint::Kind::UseItem:
      return kUseItem;
    case ControlHint::Kind::Restart:
      break;
  }
  return kRestart;
}

// A fingerprint of the device and the sources of the hint's actions (FNV-1a),
// taken without building a string.
uint64_t HintFingerprint(ControlHint::Kind kind, const InputBindings& b, InputDevice device) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<uint64_t>(device) + 1);
  for (const char* name : HintActions(kind)) {
    const InputAction* a = b.Find(name);
    // A missing action mixes in 0 and one without sources mixes in 1, so the two states differ.
    mix(a ? a->sources.size() + 1 : 0);
    if (!a) continue;
    mix(static_cast<uint64_t>(a->kind));
    for (const InputSource& s : a->sources) {
      // Narrowing the sign to a byte turns -1 into 255; widened directly, it would set all the
      // upper bits and swamp the type and code.
      mix((static_cast<uint64_t>(s.type) << 16) | (static_cast<uint64_t>(s.code) << 8) |
          static_cast<uint8_t>(s.sign));
    }
  }
  return h;
}

}  // namespace

void ControlHint::Refresh() {
  Text* text = gameObject().GetComponentInChildren<Text>();
  const Input* in = Input::current();
  if (!text || !in) return;
  const InputDevice device = in->lastDevice();
  const uint64_t key = HintFingerprint(kind, in->bindings(), device);
  // The flag covers the first call, when `writtenFor_` still holds its initial 0 and matches no
  // text.
  if (written_ && key == writtenFor_) return;
  written_ = true;
  writtenFor_ = key;
  Write(*text, in->bindings(), device);
}

void ControlHint::LateUpdate() {
  // Comes before the checks below so that hints of each kind follow a remap, even outside a run.
  Refresh();
  const Input* in = Input::current();
  if (!in) return;
  if (kind != Kind::Steer) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isGameStarted() || gm->isGameOver()) return;
  const bool steering = std::fabs(in->GetAxis("Horizontal")) > 0.f || in->touchCount() > 0;
  // Separate spells of steering add up until OnEnable clears the total: at 0.02 s a frame, the
  // default 0.35 s is passed on the 18th steering frame.
  if (steering) steered_ += static_cast<float>(world().time().deltaTime());
  // Once learnt, the hint goes for the rest of the run.
  if (steered_ >= hideAfterSteering) gameObject().SetActive(false);
}

}  // namespace pursuit
