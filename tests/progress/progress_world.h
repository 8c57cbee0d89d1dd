#pragma once
// A world with a preferences store in memory and the three progression
// managers as the boot scene leaves them: the car directory, the stage
// highscores and the score table.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"
#include "progress/general_manager.h"
#include "progress/score_manager.h"
#include "progress/table_manager.h"

namespace pursuit::testing {

class ProgressWorld : public ::testing::Test {
 public:
  ProgressWorld() { world.AddSystem<PrefsSystem>(); }

  void Boot() {
    world.CreateObject("GeneralManager").AddComponent<GeneralManager>();
    world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    world.CreateObject("TableManager").AddComponent<TableManager>();
    world.Frame(0.0);
  }

  GeneralManager& general() { return *GeneralManager::Instance(); }
  ScoreManager& scores() { return *ScoreManager::Instance(); }
  TableManager& table() { return *TableManager::Instance(); }
  CarData& car(const std::string& name) { return *general().cars->Find(name); }

  World world{1};
};

}  // namespace pursuit::testing
