// The menu phases, the panels of both canvases and the operations bound to the
// menu buttons.
#include <fmt/format.h>

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/post_effect.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui_system.h"
#include "game/binding_button.h"
#include "game/game_manager.h"
#include "game/stage_library.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "progress/prefs_x.h"
#include "progress/table_manager.h"
#include "progress/zq_data.h"
#include "services/games_screens.h"
#include "services/online_menu.h"

namespace pursuit {

void GameManager::MenuClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
}

void GameManager::ShowroomCamera(bool on) {
  if (GameObject* cam = carsCamera.get()) cam->SetActive(on);
}

// --- panels ------------------------------------------------------------------------

void GameManager::MainMenu(bool s) {
  // Showing the title freezes game time and hiding it lets time run at 1 again; ClosePanels and
  // BackFromWhatsNew both build on this.
  world().time().SetTimeScale(s ? 0.f : 1.f);
  mainMenuPhase = s;
  ToggleMenus(MenuType::title, s);
  for (MenuType t : {MenuType::options, MenuType::cars, MenuType::stages, MenuType::game})
    ToggleMenus(t, !s);
  ToggleMenus(MenuType::guide, !s && !devMode);
  ShowroomCamera(!s);
  if (s) ChangeMenu(MenuPhase::Title);
}

// Does nothing outside the main menu phase, so MainMenu(true) or WhatsNew must have set that flag
// first. Closing shows the title again but does not touch the phase; BackFromCarsMenu and
// CancelButton follow it with their own change to Title.
void GameManager::CarsMenu(bool s) {
  if (!mainMenuPhase) return;
  ToggleMenus(MenuType::title, !s);
  if (s) {
    ToggleMenus(MenuType::options, false);
    options = false;
    ChangeMenu(MenuPhase::Car);
  }
  ToggleMenus(MenuType::cars, s);
  ShowroomCamera(s);
  if (GameObject* smoke = carsSmoke.get()) smoke->SetActive(s);
  carsPanel = s;
}

// The car panel, its camera and its smoke are the opposite side of this switch: s false brings
// them back beside the title. carsPanel and levelSelectPhase therefore come out of here as
// opposites.
void GameManager::StageMenu(bool s) {
  if (!mainMenuPhase) return;
  ToggleMenus(MenuType::title, !s);
  if (s) {
    ToggleMenus(MenuType::options, false);
    options = false;
    ChangeMenu(MenuPhase::Stage);
  }
  ToggleMenus(MenuType::cars, !s);
  ShowroomCamera(!s);
  if (GameObject* smoke = carsSmoke.get()) smoke->SetActive(!s);
  carsPanel = !s;
  levelSelectPhase = s;
}

void GameManager::OptionsMenu(bool s) {
  if (!mainMenuPhase) return;
  ToggleMenus(MenuType::title, !s);
  ToggleMenus(MenuType::options, s);
  options = s;
  // The controls page belongs to the options, so closing them takes it along. ControlsToggle flips
  // the state, and without the controlsShown test a hidden page would open here.
  if (!s && controlsShown) ControlsToggle();
  ChangeMenu(s ? MenuPhase::Options : MenuPhase::Title);
}

// Sets the state without checking whether a pause is allowed; PauseToggle and Pause test that
// before calling. Sound is not handled here either, which is why both follow with HoldAudio.
void GameManager::PauseMenu(bool s) {
  world().time().SetTimeScale(s ? 0.f : 1.f);
  ToggleMenus(MenuType::game, !s);
  ToggleMenus(MenuType::guide, false);
  paused = s;
  ToggleMenus(MenuType::pause, s);
  ChangeMenu(s ? MenuPhase::Paused : MenuPhase::Game);
}

void GameManager::RewardMenu(bool s) {
  world().time().SetTimeScale(s ? 0.f : 1.f);
  ToggleMenus(MenuType::game, !s);
}

void GameManager::ClosePanels() {
  HideItemInfo();
  // This must come before the loop: MainMenu(false) switches on the options, car and stage panels
  // and the showroom camera, and the lines below take them away again. The game panel stays, and
  // so does the guide unless devMode is set.
  MainMenu(false);
  ShowroomCamera(false);
  for (MenuType t :
       {MenuType::pause, MenuType::options, MenuType::cars, MenuType::stages, MenuType::whatsnew})
    ToggleMenus(t, false);
  // The flags have to match the hidden panels, since CarPanelToggle, OptionsToggle and PauseToggle
  // flip them: a stale true would make the next press close something already closed.
  paused = options = carsPanel = false;
}

void GameManager::WhatsNew() {
  ChangeMenu(MenuPhase::Title);
  world().time().SetTimeScale(0.f);
  // Set directly, because MainMenu(true) would also show the title panel. BackFromWhatsNew needs
  // the flag true, or its CarsMenu(false) would return at once.
  mainMenuPhase = true;
  for (MenuType t : {MenuType::title, MenuType::options, MenuType::cars, MenuType::stages,
                     MenuType::guide, MenuType::game})
    ToggleMenus(t, false);
  ShowroomCamera(false);
  // The news is only read: the car, its paint and the stage stay as chosen.
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopMusic();
    sound->ChangeTrack();
    sound->PlayMenuMusic();
  }
  Prefs::DeleteKey(pref::kUnlockedSomething);
  ToggleMenus(MenuType::whatsnew, true);
  ToggleMenus(MenuType::stages, false);
}

void GameManager::BackFromWhatsNew() {
  ToggleMenus(MenuType::whatsnew, false);
  ChangeMenu(MenuPhase::Title);
  CarsMenu(false);
  MainMenu(true);
}

bool GameManager::isWhatsNewShown() {
  bool shown = false;
  ForBothCanvases([&](CanvasMenu& c) { shown = shown || c.isShown(MenuType::whatsnew); });
  return shown;
}

void GameManager::ControlsToggle() {
  MenuClick();
  controlsShown = !controlsShown;
  ForBothCanvases([&](CanvasMenu& c) { c.ShowControls(controlsShown); });
}

void GameManager::ResetControls() {
  MenuClick();
  if (Input* in = Input::current()) in->bindings().ResetToDefaults();
  StoreBindings();
}

// Returns an empty string when the car is unlocked or there is no GeneralManager. A car without a
// catalogue entry or with no challenge text gets the first line alone.
std::string GameManager::LockedReason() const {
  const GeneralManager* general = GeneralManager::Instance();
  if (!general || general->isCurrentUnlocked()) return "";
  const std::optional<int> index = ZQData::carIndex(general->getCurrentCarName());
  const std::string_view challenge =
      index ? ZQData::catalogue[static_cast<size_t>(*index)].challenge : std::string_view();
  std::string text = "<color=#FF5050>" + general->getCurrentCarName() + " IS LOCKED</color>";
  if (!challenge.empty()) text += "\n" + std::string(challenge);
  return text;
}

std::string GameManager::StageLockedReason() const {
  const TableManager* table = TableManager::Instance();
  const GeneralManager* general = GeneralManager::Instance();
  if (!table || table->isUnlocked()) return "";
  // The clamp keeps the read of mapNames in range: an index of -1 becomes 0, one past the end
  // becomes kStageCount - 1, and a missing GeneralManager counts as stage 0.
  const int stage =
      std::clamp(general ? general->getCurrentStageIndex() : 0, 0, ZQData::kStageCount - 1);
  return fmt::format("<color=#FF5050>{} IS LOCKED</color>\nIT OPENS AT {} STARS: YOU HAVE {}",
                     ZQData::mapNames[static_cast<size_t>(stage)], table->getCurrentMedalLock(),
                     table->getTotalCount());
}

// --- buttons --------------------------------------------------------------------------

void GameManager::CarSelectionDone() {
  GeneralManager* general = GeneralManager::Instance();
  // The two managers are treated differently when absent: no GeneralManager counts as a locked car
  // and stops the start, no TableManager counts as an open stage.
  const bool carUnlocked = general && general->isCurrentUnlocked();
  const TableManager* table = TableManager::Instance();
  const bool stageUnlocked = !table || table->isUnlocked();
  if (carUnlocked && stageUnlocked) {
    MenuClick();
    GameStart();
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Honk();
  if (general) general->ClickLocked();
  // The car's reason first: the car panel is where it can be changed.
  const std::string reason = carUnlocked ? StageLockedReason() : LockedReason();
  ForBothCanvases([&](CanvasMenu& c) { c.MenuNotice(reason, 3.f); });
}

// BrowseCars lives with the car exchange (game_manager_cars.cpp).

void GameManager::CarPanelToggle() {
  MenuClick();
  CarsMenu(!carsPanel);
}

void GameManager::OptionsToggle() {
  MenuClick();
  OptionsMenu(!options);
}

void GameManager::BackFromCarsMenu() {
  MenuClick();
  CarsMenu(false);
  MainMenu(true);
}

void GameManager::ResetMainMenu() {
  MenuClick();
  MainMenu(true);
}

void GameManager::PopupDismiss() {
  PrefsX::SetBool(pref::kPopupDismiss, true);
  ResetMainMenu();
}

void GameManager::PauseToggle() {
  if (mainMenuPhase) return;
  // These tests hold back a new pause only; a paused game can be resumed whatever the run's state.
  if (!paused && (run_.inWarpZone || !run_.gameStarted || run_.gameOver)) return;
  const Input* in = Input::current();
  // Two calls in one input frame, say from a button and from CancelButton, must not pause and
  // resume at once: the first stores frame 120, the second finds 120 and returns. Without an Input
  // the value is -2, which fails the test for frame >= 0, so nothing is filtered.
  const long frame = in ? static_cast<long>(in->inputFrame()) : -2;
  if (frame >= 0 && frame == pauseToggleFrame) return;
  pauseToggleFrame = frame;
  PauseMenu(!paused);
  HoldAudio(paused);
  MenuClick();
}

void GameManager::HoldAudio(bool hold) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (hold) {
    sound->PauseAudio();
  } else {
    sound->UnPauseAudio();
  }
}

// Sets a state where PauseToggle flips one, so repeated calls with the same value do nothing. The
// warp zone blocks pausing but not resuming.
void GameManager::Pause(bool s) {
  if (mainMenuPhase || s == paused || (s && run_.inWarpZone)) return;
  // Focus loss before a run or after it has nothing to hold.
  if (s && (!run_.gameStarted || run_.gameOver)) return;
  PauseMenu(s);
  HoldAudio(s);
}

void GameManager::OpenURL(const std::string& link) {
  MenuClick();
  LinkOpener::OpenLink(link);
}

void GameManager::SFXVol() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SFXVolume(1);
}

void GameManager::MusicVol() {
  if (SoundManager* sound = SoundManager::Instance()) sound->MusicVolume(1);
}

void GameManager::SetEffects() {
  MenuClick();
  const bool on = !PrefsX::GetBool(pref::kVideoFX);
  PrefsX::SetBool(pref::kVideoFX, on);
  paalla = on;
  ApplyVideoEffects(on ? 1 : 0);
}

void GameManager::ToggleHUD() {
  if (!run_.gameStarted || run_.gameOver) return;
  hudDisabled = !hudDisabled;
  ToggleMenus(MenuType::game, !hudDisabled);
}

void GameManager::OpenRewardPanel() { Prefs::SetInt(pref::kUseReward, 1); }

void GameManager::SetLevelSelectPhase(bool on) {
  levelSelectPhase = on;
  // During a run the phase goes to Game whichever value is passed; outside one it follows the
  // flag.
  if (run_.gameStarted) {
    ChangeMenu(MenuPhase::Game);
  } else {
    ChangeMenu(on ? MenuPhase::Stage : MenuPhase::Car);
  }
}

void GameManager::SetBasicSpawners(bool on) {
  useEnemies = on;
  if (!on) {
    // The name is the one CreateFirstEnemy gives its pursuer; changing it there breaks this
    // lookup.
    if (GameObject* first = world().Find("FirstEnemy")) world().Destroy(first);
  }
}

// --- the back button -------------------------------------------------------------------

void GameManager::CancelButton() {
  const Input* in = Input::current();
  if (!in) return;
  if (const UiSystem* ui = world().system<UiSystem>(); ui && ui->inputCaptured) return;
  // The games service's screens and the online menu take their own back button.
  if (const GamesScreens* s = GamesScreens::Instance(); s && s->blocksGameInput()) return;
  const bool cancel = in->GetButtonDown("Cancel");
  const bool pause = in->GetButtonDown("Pause");
  // Nothing below acts without one of the two; the online page's check walks every
  // object, so it waits for a press instead of running every frame.
  if (!cancel && !pause) return;
  if (OnlineMenu::TakesCancel(world())) return;
  // In a run the pause input pauses; Cancel alone does not, since pad B fires
  // the powerup there. Paused, either resumes.
  if (menuPhase == MenuPhase::Game) {
    if (run_.gameOver) {
      // After a game over, Cancel works only once real time has passed gameOverDone, and Pause
      // does nothing.
      if (cancel && world().time().realTime() > run_.gameOverDone) BackToTitle();
      return;
    }
    if (pause) PauseToggle();
    return;
  }
  if (menuPhase == MenuPhase::Paused) {
    PauseToggle();
    return;
  }
  if (!cancel) return;
  // Has to be asked before the switch: WhatsNew sets the phase to Title, where Cancel would call
  // ChangeScene with "exit".
  if (isWhatsNewShown()) {
    BackFromWhatsNew();
    return;
  }
  switch (menuPhase) {
    case MenuPhase::Title:
      ChangeScene("exit");
      break;
    case MenuPhase::Options:
      // Back goes one level at a time: the first press closes the controls page, the next one the
      // options.
      if (controlsShown) {
        ControlsToggle();
      } else {
        OptionsToggle();
      }
      break;
    case MenuPhase::Car:
      // Closed, not toggled: after a stage unlock the panels were opened
      // without the car menu's flag, and a toggle would open them again.
      MenuClick();
      CarsMenu(false);
      ChangeMenu(MenuPhase::Title);
      break;
    case MenuPhase::Stage:
      // Back to the car panel, and its phase with it: the panels alone would
      // leave the game in the stage phase, where Back only swapped them again.
      ForBothCanvases([](CanvasMenu& c) { c.SwitchCarAndStagePanels(); });
      SetLevelSelectPhase(false);
      break;
    case MenuPhase::Game:
    case MenuPhase::Paused:
      break;
  }
}

}  // namespace pursuit
