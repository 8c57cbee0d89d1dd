#pragma once
// A run in a small game world with a stand-in for the player's car and one for a
// pursuer, each with a collider to hand to a set piece's trigger, and a special
// tile the pieces can solve.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "game/game_scene_fixture.h"
#include "world/collision_layers.h"
#include "world/stage_populate.h"

namespace pursuit::testing {

class SetPieceWorld : public GameSceneFixture {
 protected:
  void SetUp() override {
    log::SetDevEnabled(true);
    log::SetSink([this](std::string_view, std::string_view line) { devLines.emplace_back(line); });
    StartRun();
    GameObject& car = world.CreateObject("PlayerStandIn");
    car.SetLayer(kPlayerLayer);
    car.tag = "Player";
    playerCollider = &car.AddComponent<BoxCollider>();
    gm()->player = &car;
    GameObject& cop = world.CreateObject("PursuerStandIn");
    cop.SetLayer(kPursuerLayer);
    pursuerCollider = &cop.AddComponent<BoxCollider>();
  }
  void TearDown() override {
    log::SetSink(nullptr);
    log::SetDevEnabled(false);
  }

  GameObject& player() { return playerCollider->gameObject(); }
  // A special tile listed with the game manager, as a loaded one is.
  StagePopulate& SpecialTile(const char* id) {
    GameObject& tile = world.CreateObject("SpecialTile");
    tile.SetActive(false);
    auto& populate = tile.AddComponent<StagePopulate>();
    populate.specialEncounter = true;
    populate.specialID = id;
    populate.starterPiece = true;  // kept in place for the test
    tile.SetActive(true);
    gm()->AddSpecialToList(tile, id);
    return populate;
  }
  bool Listed(const StagePopulate& tile) const {
    for (const auto& s : GameManager::Instance()->spessut) {
      if (s.tile.get() == &tile.gameObject()) return true;
    }
    return false;
  }
  int Logged(std::string_view text) const {
    int n = 0;
    for (const std::string& l : devLines) n += l.find(text) != std::string::npos;
    return n;
  }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
  }

  Collider* playerCollider = nullptr;
  Collider* pursuerCollider = nullptr;
  std::vector<std::string> devLines;
};

}  // namespace pursuit::testing
