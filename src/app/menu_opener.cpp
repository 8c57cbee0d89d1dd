#include "app/menu_opener.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"

namespace pursuit::app {
namespace {

// The shown button of that name (the stage itself is an object called "Stage").
bool Click(World& world, std::string_view name) {
  Button* button = nullptr;
  world.ForEachObject([&](GameObject& go) {
    if (button || go.isTemplate() || go.name != name || !go.activeInHierarchy()) return;
    button = go.GetComponent<Button>();
  });
  return button && button->Click();
}

}  // namespace

void MenuOpener::Step(World& world) {
  if (done_ || menu_.empty()) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->creationDone || !gm->startDone) return;
  // The table screen and the trophy room are reached from the stage panel; the
  // online page and the service's screens from the options.
  const bool stages = menu_ == "stages" || menu_ == "table" || menu_ == "trophies";
  const char* onlineButton = menu_ == "leaderboards"   ? "Leaderboards"
                             : menu_ == "achievements" ? "Achievements"
                             : menu_ == "saves"        ? "CloudSaves"
                                                       : nullptr;
  const bool online = menu_ == "online" || onlineButton;
  switch (gm->menuPhase) {
    case MenuPhase::Title:
      if (menu_ == "title") {
        done_ = true;
      } else {
        Click(world, online ? "Options" : "Play");
      }
      break;
    case MenuPhase::Options:
      if (!onlinePageOpen_) {
        onlinePageOpen_ = Click(world, "Online");
      } else if (!onlineButton || Click(world, onlineButton)) {
        done_ = true;
      }
      break;
    case MenuPhase::Car:
      if (stages) {
        Click(world, "Stage");
      } else if (const GeneralManager* general = GeneralManager::Instance();
                 car_ >= 0 && general && general->getCurrentCarIndex() != car_) {
        Click(world, "Next");
      } else {
        done_ = true;
      }
      break;
    case MenuPhase::Stage:
      if (menu_ == "table") {
        done_ = Click(world, "Scores");
      } else if (menu_ == "trophies") {
        done_ = Click(world, "Trophies");
      } else {
        done_ = true;
      }
      break;
    default:
      done_ = true;  // a run or a pause: no menu to open
      break;
  }
}

}  // namespace pursuit::app
