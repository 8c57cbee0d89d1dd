// Panels, the car/stage switch and the small display operations of a canvas.
#include "game/canvas_menu.h"

#include "audio/sound_manager.h"
#include "components/ui_anim_move.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/collect_meter.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/score_manager.h"

namespace pursuit {

namespace {
void SetText(const Ref<Text>& ref, std::string_view value) {
  if (Text* t = ref.get()) t->SetText(value);
}
template <typename T>
void SetObjectActive(const Ref<T>& ref, bool on) {
  if (T* c = ref.get()) c->gameObject().SetActive(on);
}
}  // namespace

// A new reference field in the class needs its own line here, because the fields are listed by
// hand. Containers such as the panels and stars are walked element by element.
void CanvasMenu::RemapRefs(RefRemap& remap) {
  for (auto& p : panels) remap(p);
  remap(pauseButton);
  remap(controlsPanel);
  remap(optionsList);
  remap(menuNotice);
  remap(itemNameTitle);
  remap(itemNameAnim);
  remap(timeStepTitle);
  remap(timeStepAnim);
  remap(specialNameTitle);
  remap(comboText);
  remap(comboTransform);
  remap(itemPickedName);
  remap(itemGuide);
  remap(warningText);
  remap(rank);
  remap(bustedTitle);
  remap(bustedTime);
  remap(bustedDist);
  remap(bustedMedal);
  remap(stars);
  remap(bg);
  remap(roundTitle);
  remap(collectMeter);
  remap(itemBar);
  remap(itemBarRenderer);
  remap(topLeftPlate);
  remap(itemIcon);
  remap(tmproTimeCode);
  remap(tmproDistance);
  remap(tmproCarCrashCount);
  remap(tmproPowerupName);
  remap(tmproRecordTimeCode);
}

void CanvasMenu::Awake() {
  // A transform already assigned is kept; otherwise it is taken from the combo text. SetComboPos
  // does nothing while this reference is empty.
  if (!comboTransform) {
    if (Text* t = comboText.get()) comboTransform = t->GetComponent<RectTransform>();
  }
  // This disables the text component and not its object, so roundTitleText() gives an empty view
  // until SetRoundTitle turns it on.
  if (Text* t = roundTitle.get()) t->SetEnabled(false);
}

// Clock for the banner deadlines, which are floats in game time. The menu notice is measured in
// real time instead.
float CanvasMenu::gameTime() const { return static_cast<float>(world().time().time()); }

// --- panels and layout ---------------------------------------------------------------

void CanvasMenu::ToggleMenu(MenuType type, bool on) {
  SetActive(panel(type), on);
  if (type == MenuType::game) SetObjectActive(comboText, on);
}

// A panel that is not assigned counts as hidden.
bool CanvasMenu::isShown(MenuType type) const {
  const GameObject* go = panels[static_cast<int>(type)].get();
  return go && go->activeSelf();
}

void CanvasMenu::ShowControls(bool on) {
  SetActive(controlsPanel, on);
  SetActive(optionsList, !on);
}

void CanvasMenu::MenuNotice(std::string_view text, float seconds) {
  Text* t = menuNotice.get();
  if (!t) return;
  t->SetText(text);
  // The text sits on a plate of its own, which shows with it.
  GameObject* plate = t->gameObject().parent();
  (plate ? *plate : t->gameObject()).SetActive(!text.empty());
  // Update() calls this method again with an empty text once real time passes the deadline, which
  // also hides the plate. Shown at 100 s for 2.5 s, a notice goes after 102.5 s; a newer notice
  // replaces both text and deadline.
  menuNoticeHideAt = world().time().realTime() + seconds;
}

void CanvasMenu::Bg(bool on) { SetObjectActive(bg, on); }

void CanvasMenu::TopLeftVisibility(bool on) {
  for (const Ref<Text>* t : {&tmproTimeCode, &tmproDistance, &tmproCarCrashCount, &tmproPowerupName,
                             &tmproRecordTimeCode})
    SetObjectActive(*t, on);
  SetActive(topLeftPlate, on);
}

void CanvasMenu::SetRoundTitle(bool on, std::string_view text) {
  Text* t = roundTitle.get();
  if (!t) return;
  t->SetText(text);
  t->SetEnabled(on);
}

// The view points into the Text's own string, so use it before the title is changed again. A
// disabled title reads as empty.
std::string_view CanvasMenu::roundTitleText() const {
  const Text* t = roundTitle.get();
  return t && t->enabled() ? std::string_view(t->text) : std::string_view();
}

void CanvasMenu::SwitchCarAndStagePanels() {
  // Read before the toggles, because the first one changes the answer. With both panels hidden,
  // the car panel is the one that opens.
  const bool carsShown = isShown(MenuType::cars);
  ToggleMenu(MenuType::cars, !carsShown);
  ToggleMenu(MenuType::stages, carsShown);
}

void CanvasMenu::SwitchMenu() {
  GeneralManager* general = GeneralManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  // A locked selection gets the horn and ClickLocked(), and the return leaves panels and
  // level-select phase as they were.
  if (general && !general->isCurrentUnlocked()) {
    if (sound) sound->Honk();
    general->ClickLocked();
    return;
  }
  SwitchCarAndStagePanels();
  if (sound) sound->MenuClick();
  // Asked after the switch, so the phase is true exactly when the stage panel has just opened.
  if (GameManager* gm = GameManager::Instance()) gm->SetLevelSelectPhase(isShown(MenuType::stages));
}

// Goes straight to the stages without the unlock check or the click sound of SwitchMenu, and gives
// the same result when called twice.
void CanvasMenu::SwitchToStageMenu() {
  ToggleMenu(MenuType::cars, false);
  ToggleMenu(MenuType::stages, true);
  if (GameManager* gm = GameManager::Instance()) gm->SetLevelSelectPhase(true);
}

void CanvasMenu::BackFromStageMenu() {
  ToggleMenu(MenuType::stages, false);
  ToggleMenu(MenuType::cars, true);
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
  if (GameManager* gm = GameManager::Instance()) gm->SetLevelSelectPhase(false);
}

// --- run display -------------------------------------------------------------------------

void CanvasMenu::GameStart() {
  SetText(tmproPowerupName, "");
  SetText(comboText, "");
  if (!itemBarRenderer) {
    if (RectTransform* bar = itemBar.get()) itemBarRenderer = bar->GetComponent<Image>();
  }
  // The bar stays hidden until SetItemBarScale receives an x above zero.
  if (Image* bar = itemBarRenderer.get()) bar->SetEnabled(false);
  // The animation components are looked up once and kept. A title without one still shows its
  // text, just without the movement.
  if (!timeStepAnim) {
    if (Text* t = timeStepTitle.get()) timeStepAnim = t->GetComponent<UIAnimMove>();
  }
  if (!itemNameAnim) {
    if (Text* t = itemNameTitle.get()) itemNameAnim = t->GetComponent<UIAnimMove>();
  }
}

void CanvasMenu::TimeStepTimer(std::string_view text, float seconds) {
  // The title is empty while Animate() is called and gets its text afterwards; SetItemNameTitle
  // does it the other way round.
  SetText(timeStepTitle, "");
  if (UIAnimMove* anim = timeStepAnim.get()) anim->Animate();
  SetText(timeStepTitle, text);
  // Called at 30 s with 2 seconds, the title flickers up to and including 32 s, and the first
  // later Update() clears it.
  timeStepHideAt = gameTime() + seconds;
}

void CanvasMenu::NameTimer(std::string_view text, float seconds) {
  SetItemNameTitle(text);
  itemNameHideAt = gameTime() + seconds;
}

// Sets no deadline of its own. Called directly during a run, the text is cleared by the next
// Update() if itemNameHideAt has already passed; NameTimer sets text and deadline together.
void CanvasMenu::SetItemNameTitle(std::string_view text) {
  SetText(itemNameTitle, text);
  if (UIAnimMove* anim = itemNameAnim.get()) anim->Animate();
}

void CanvasMenu::SetItemPickedName(std::string_view text) { SetText(itemPickedName, text); }

// Closing the guide also clears the picked name, so an old name does not reappear at the next
// opening. Opening leaves the name alone, so it may be set before or after.
void CanvasMenu::ItemGuide(bool on) {
  SetActive(itemGuide, on);
  if (!on) SetText(itemPickedName, "");
}

void CanvasMenu::UpdateItemName(std::string_view text) { SetText(tmproPowerupName, text); }

void CanvasMenu::SetItemBarScale(float x, float y, float z) {
  if (RectTransform* bar = itemBar.get()) bar->gameObject().transform.SetLocalScale({x, y, z});
  // Repeats the lookup from GameStart, so the bar also works when it is scaled before a run has
  // started.
  if (!itemBarRenderer) {
    if (RectTransform* bar = itemBar.get()) itemBarRenderer = bar->GetComponent<Image>();
  }
  if (Image* image = itemBarRenderer.get()) image->SetEnabled(x > 0.f);
}

void CanvasMenu::ComboTextTimer(std::string_view text, float seconds) {
  SetText(comboText, text);
  // When this deadline passes, Update() also resets wreckingBallHitting, so that flag lasts as
  // long as the text it colours.
  comboTextHideAt = gameTime() + seconds;
}

void CanvasMenu::SetComboPos(Vec3 screenPosition) {
  RectTransform* rect = comboTransform.get();
  if (!rect) return;
  const Canvas* canvas = GetComponent<Canvas>();
  const UiSystem* ui = world().system<UiSystem>();
  // Without a Canvas component the window position is used unconverted. In the headless branch, a
  // reference height of 720 turns y = 200 into 520, measured from the bottom.
  Vec2 point{screenPosition.x, screenPosition.y};
  if (canvas && ui) {
    point = ui->ScreenToCanvas(*canvas, point);
  } else if (canvas) {
    // No interface service (headless): the reference screen, y turned up.
    point.y = canvas->referenceResolution.y - point.y;
  }
  // The combo text is anchored at the canvas's bottom-left corner.
  rect->anchorMin = rect->anchorMax = Vec2{0.f, 0.f};
  // With both anchors on the corner, the converted point is directly the offset from it.
  rect->anchoredPosition = point;
}

void CanvasMenu::SetSpecialName(std::string_view text) { SetText(specialNameTitle, text); }

void CanvasMenu::SetSpecialNameAlpha(float a) {
  Text* t = specialNameTitle.get();
  if (!t) return;
  // The whole colour is rewritten from animColor, then the alpha is replaced on the text alone, so
  // animColor keeps its own alpha.
  t->color = animColor;
  t->color.a = a;
}

// The type of the first argument picks the overload: a bool switches the meter, a float starts a
// change between two values. An int would be ambiguous.
void CanvasMenu::UpdateCollectMeter(bool on, float x) {
  if (CollectMeter* m = collectMeter.get()) m->ManualUpdate(on, x);
}

void CanvasMenu::UpdateCollectMeter(float from, float to) {
  if (CollectMeter* m = collectMeter.get()) m->UpdateMeter(from, to);
}

void CanvasMenu::UpdateHighscoreText() {
  // The stage's record line comes from the score manager; without one it stays empty.
  SetText(tmproRecordTimeCode, "");
  if (const ScoreManager* scores = ScoreManager::Instance()) {
    SetText(tmproRecordTimeCode, scores->getLevelHighscoreText());
  }
}

}  // namespace pursuit
