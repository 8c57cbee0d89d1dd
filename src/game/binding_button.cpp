/*
 * Lets the player replace the input behind one action and keeps the result. Listen captures the
 * interface; Update then lets one frame pass, polls for the first press and hands the outcome to
 * Finish, which rebinds through RebindAction and stores the table only on success. The capture
 * flag lives in the UiSystem, outside the cell, so it has to be cleared however the wait ends: by
 * the Update after Finish, or by OnDisable.
 */
#include "game/binding_button.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/input/binding_labels.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "progress/pref_keys.h"

namespace pursuit {

bool RebindAction(InputBindings& bindings, std::string_view action, InputDevice device, int sign,
                  InputSource source) {
  const InputAction* a = bindings.Find(action);
  if (!a || !SourceIsOn(source, device) || !IsValidSource(source)) return false;
  const bool axisAction = a->kind == ActionKind::Axis;
  const bool newIsAxis = source.type == InputSource::Type::PadAxis;
  // A stick pushed to -1 in the cell for -1 gives -1 * -1 = 1, the axis as it is; in the cell for
  // +1 it gives -1, the axis reversed. A key simply takes the cell's sign.
  if (axisAction) {
    // A stick moved the way the cell steers feeds the axis as it is; moved the
    // other way, turned round.
    source.sign =
        static_cast<int8_t>(newIsAxis ? source.sign * (sign < 0 ? -1 : 1) : (sign < 0 ? -1 : 1));
  }
  // Say A is -1 and D is +1. Binding Q in the -1 cell drops A and keeps D, any stick and the other
  // device's inputs. Binding D there drops both keys, and D returns with sign -1.
  std::vector<InputSource> sources;
  for (const InputSource& s : a->sources) {
    const bool onDevice = SourceIsOn(s, device);
    bool replaced = false;
    if (onDevice) {
      if (!axisAction || sign == 0) {
        replaced = true;
      } else if (s.type == InputSource::Type::PadAxis) {
        replaced = newIsAxis;  // a stick steers both ways: only another stick replaces it
      } else {
        replaced = s.sign == sign;
      }
    }
    // One key never steers both ways.
    const bool sameInput = s.type == source.type && s.code == source.code;
    if (!replaced && !sameInput) sources.push_back(s);
  }
  sources.push_back(source);
  return bindings.SetSources(action, std::move(sources));
}

void StoreBindings() {
  const Input* in = Input::current();
  PrefsStore* store = Prefs::Get();
  if (!in || !store) return;
  in->SaveBindings(*store, pref::kInputBindings);
  Prefs::Save();
}

std::string BindingButton::Label() const {
  if (listening_) return device == InputDevice::Gamepad ? "PRESS A BUTTON" : "PRESS A KEY";
  const Input* in = Input::current();
  if (!in) return "-";
  const std::string labels = JoinLabels(ActionLabels(in->bindings(), action, device, sign));
  return labels.empty() ? "-" : labels;
}

void BindingButton::SetCaptured(bool on) {
  if (UiSystem* ui = world().system<UiSystem>()) ui->inputCaptured = on;
}

void BindingButton::Listen() {
  listening_ = true;
  armed_ = false;
  // A release still pending from the last wait would otherwise drop the capture taken below on the
  // next Update.
  releaseNext_ = false;
  SetCaptured(true);
}

void BindingButton::Finish(std::optional<InputSource> source) {
  listening_ = false;
  releaseNext_ = true;  // the key that ended it is still down this frame
  if (!source) return;
  // A refused binding still ends the wait, but nothing is stored and no click sounds.
  if (Input* in = Input::current();
      in && RebindAction(in->bindings(), action, device, sign, *source)) {
    StoreBindings();
    if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
  }
}

void BindingButton::Update() {
  if (releaseNext_) {
    releaseNext_ = false;
    SetCaptured(false);
  }
  if (Text* t = gameObject().GetComponentInChildren<Text>()) t->SetText(Label());
  if (!listening_) return;
  if (!armed_) {
    armed_ = true;
    return;
  }
  const Input* in = Input::current();
  if (!in) return;
  const std::optional<InputSource> pressed = in->FirstPressed();
  if (!pressed) return;
  if (pressed->type == InputSource::Type::Key && (static_cast<Key>(pressed->code) == Key::Escape ||
                                                  static_cast<Key>(pressed->code) == Key::AcBack)) {
    Finish(std::nullopt);  // given up
  } else if (!SourceIsOn(*pressed, device)) {
    Finish(std::nullopt);  // the other device: the player went elsewhere
  } else {
    Finish(pressed);
  }
}

void BindingButton::OnDisable() {
  // Once disabled, the cell can't count on another Update to release the capture. It does so only
  // if it holds it, since the flag may belong to another cell.
  if (listening_ || releaseNext_) SetCaptured(false);
  listening_ = releaseNext_ = false;
}

}  // namespace pursuit
