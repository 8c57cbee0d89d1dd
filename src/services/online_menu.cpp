#include "services/online_menu.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "services/games_screens.h"
#include "services/games_service_system.h"
#include "services/gp_manager.h"

namespace pursuit {

void OnlineMenu::Open() {
  SetActive(optionsList, false);
  SetActive(page, true);
}

void OnlineMenu::Close() {
  if (!isOpen()) return;
  SetActive(page, false);
  SetActive(optionsList, true);
  closedOnFrame_ = world().time().frameCount();
}

bool OnlineMenu::isOpen() const {
  const GameObject* p = page.get();
  return p && p->activeSelf();
}

std::string OnlineMenu::ServiceLine() {
  const GamesServiceSystem* s = GPManager::service();
  if (!s) return "GAMES SERVICE: NONE";
  if (!s->problem().empty()) return "GAMES SERVICE: " + s->label() + " (UNAVAILABLE)";
  return "GAMES SERVICE: " + s->label();
}

std::string OnlineMenu::PlayerLine() {
  const GPManager* gp = GPManager::Instance();
  if (!gp) return "NOT SIGNED IN";
  if (gp->IsUserAuthenticated()) {
    std::string line = "SIGNED IN AS " + gp->UserName();
    if (!gp->cloudStatus.empty()) line += "\n" + gp->cloudStatus;
    return line;
  }
  return gp->mWaitingForAuth ? "SIGNING IN..." : "NOT SIGNED IN";
}

bool OnlineMenu::TakesCancel(World& world) {
  for (const OnlineMenu* m : world.FindObjectsOfType<OnlineMenu>()) {
    if (m->isOpen() || m->closedOnFrame_ == world.time().frameCount()) return true;
  }
  return false;
}

void OnlineMenu::Update() {
  if (!isOpen()) return;
  if (const GamesScreens* s = GamesScreens::Instance(); s && s->blocksGameInput()) return;
  const Input* in = Input::current();
  if (in && in->GetButtonDown("Cancel")) Close();
}

void OnlineMenu::OnDisable() {
  // The options panel went: the next visit starts on the list.
  if (isOpen()) {
    SetActive(page, false);
    SetActive(optionsList, true);
  }
}

void OnlineMenu::RemapRefs(RefRemap& remap) {
  remap(optionsList);
  remap(page);
}

}  // namespace pursuit
