// The menu phases, the panels of both canvases and the operations bound to the
// menu buttons.
#include "audio/sound_manager.h"
#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/post_effect.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "game/stage_library.h"
#include "progress/general_manager.h"
#include "progress/prefs_x.h"
#include "progress/table_manager.h"

namespace pursuit {

void GameManager::MenuClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
}

void GameManager::ShowroomCamera(bool on) {
  if (GameObject* cam = carsCamera.get()) cam->SetActive(on);
}

// --- panels ------------------------------------------------------------------------

void GameManager::MainMenu(bool s) {
  world().time().SetTimeScale(s ? 0.f : 1.f);
  mainMenuPhase = s;
  ToggleMenus(MenuType::title, s);
  for (MenuType t : {MenuType::options, MenuType::cars, MenuType::stages, MenuType::game})
    ToggleMenus(t, !s);
  ToggleMenus(MenuType::guide, !s && !devMode);
  ShowroomCamera(!s);
  if (s) ChangeMenu(MenuPhase::Title);
}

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
  ChangeMenu(s ? MenuPhase::Options : MenuPhase::Title);
}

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
  MainMenu(false);
  ShowroomCamera(false);
  for (MenuType t :
       {MenuType::pause, MenuType::options, MenuType::cars, MenuType::stages, MenuType::whatsnew})
    ToggleMenus(t, false);
  paused = options = carsPanel = false;
}

void GameManager::WhatsNew() {
  ChangeMenu(MenuPhase::Title);
  world().time().SetTimeScale(0.f);
  mainMenuPhase = true;
  for (MenuType t : {MenuType::title, MenuType::options, MenuType::cars, MenuType::stages,
                     MenuType::guide, MenuType::game})
    ToggleMenus(t, false);
  ShowroomCamera(false);
  if (GeneralManager* general = GeneralManager::Instance()) general->selectCar("OG");
  HotSwapToSelected();
  ForBothCanvases([](CanvasMenu& c) { c.SwitchCarAndStagePanels(); });
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopMusic();
    sound->ChangeTrack();
    sound->PlayMenuMusic();
  }
  Prefs::DeleteKey("UnlockedSomething");
  ChangeMenu(MenuPhase::Stage);
  if (StageLibrary* library = StageLibrary::Instance()) library->SelectLast();
  ToggleMenus(MenuType::whatsnew, true);
  ToggleMenus(MenuType::stages, false);
}

void GameManager::BackFromWhatsNew() {
  ToggleMenus(MenuType::whatsnew, false);
  ChangeMenu(MenuPhase::Title);
  CarsMenu(false);
  MainMenu(true);
}

// --- buttons --------------------------------------------------------------------------

void GameManager::CarSelectionDone() {
  GeneralManager* general = GeneralManager::Instance();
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
  PrefsX::SetBool("PopupDismiss", true);
  ResetMainMenu();
}

void GameManager::PauseToggle() {
  if (mainMenuPhase) return;
  if (!paused && (inWarpZone || !gameStarted || gameOver)) return;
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

void GameManager::Pause(bool s) {
  if (mainMenuPhase || s == paused || (s && inWarpZone)) return;
  // Focus loss before a run or after it has nothing to hold.
  if (s && (!gameStarted || gameOver)) return;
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
  const bool on = !PrefsX::GetBool("VideoFX");
  PrefsX::SetBool("VideoFX", on);
  paalla = on;
  ApplyVideoEffects(on ? 1 : 0);
}

void GameManager::ToggleHUD() {
  if (!gameStarted || gameOver) return;
  hudDisabled = !hudDisabled;
  ToggleMenus(MenuType::game, !hudDisabled);
}

void GameManager::OpenRewardPanel() { Prefs::SetInt("UseReward", 1); }

void GameManager::SetLevelSelectPhase(bool on) {
  levelSelectPhase = on;
  if (gameStarted) {
    ChangeMenu(MenuPhase::Game);
  } else {
    ChangeMenu(on ? MenuPhase::Stage : MenuPhase::Car);
  }
}

void GameManager::SetBasicSpawners(bool on) {
  useEnemies = on;
  if (!on) {
    if (GameObject* first = world().Find("FirstEnemy")) world().Destroy(first);
  }
}

// --- the back button -------------------------------------------------------------------

void GameManager::CancelButton() {
  const Input* in = Input::current();
  if (!in || !in->GetButtonDown("Cancel")) return;
  switch (menuPhase) {
    case MenuPhase::Title:
      ChangeScene("exit");
      break;
    case MenuPhase::Options:
      OptionsToggle();
      break;
    case MenuPhase::Car:
      CarPanelToggle();
      ChangeMenu(MenuPhase::Title);
      break;
    case MenuPhase::Stage:
      ForBothCanvases([](CanvasMenu& c) { c.SwitchCarAndStagePanels(); });
      break;
    case MenuPhase::Game:
    case MenuPhase::Paused:
      PauseToggle();
      break;
  }
}

}  // namespace pursuit
