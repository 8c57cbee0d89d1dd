/*
 * Changes scenes by storing the wanted name in Prefs and loading an empty scene in between, where
 * BlankLoader reads the name back and loads it. LoadLevelDirectly skips that detour and does
 * nothing when there is no world. The small components here only add a trigger or a delay in front
 * of these two calls.
 */
#include "boot/my_scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "progress/pref_keys.h"

namespace pursuit {

void MySceneLoader::LoadLevel(const std::string& name) {
  // Stored before the load, because BlankLoader has no other way to learn the destination.
  Prefs::SetString(pref::kNextLevel, name);
  LoadLevelDirectly("blankLoader");
}

void MySceneLoader::LoadLevelDirectly(const std::string& name) {
  if (World* w = World::current()) w->LoadScene(name);
}

void MySceneLoader::Reload() { LoadLevel(loadedLevelName()); }

std::string MySceneLoader::loadedLevelName() {
  World* w = World::current();
  return w ? w->sceneName() : std::string();
}

void BlankLoader::Awake() {
  world().time().SetTimeScale(1.f);
  Invoke("LoadNext", 0.05f, [] {
    std::string next = Prefs::GetString(pref::kNextLevel);
    // An empty name can get here from Reload, since loadedLevelName returns one when there is no
    // world.
    if (next.size() < 2) next = "game";
    // A stored name that is no scene (an old build's, a damaged store) must not
    // leave the player on a blank screen.
    World* w = World::current();
    if (w && !w->scenes().Has(next)) {
      log::Dev("no scene \"{}\" to load; loading the game", next);
      next = "game";
    }
    MySceneLoader::LoadLevelDirectly(next);
  });
}

void LoadLevel::Start() { MySceneLoader::LoadLevelDirectly(whereTo); }

void LoadingDelay::Start() {
  if (world().time().timeScale() != 1.f) world().time().SetTimeScale(1.f);
  Invoke("Onwards", delay, [this] { MySceneLoader::LoadLevel(whereTo); });
}

}  // namespace pursuit
