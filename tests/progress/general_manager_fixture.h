#pragma once
// A world with a preferences store in a fresh temporary data directory, and a
// log that tests can read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"
#include "engine/store/safe_file.h"
#include "progress/general_manager.h"

namespace pursuit::testing {

class StoredDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pursuit-gm-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    log::SetDevEnabled(true);
    log::SetSink([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
    OpenWorld();
  }
  void TearDown() override {
    world.reset();
    log::SetSink(nullptr);
    log::SetDevEnabled(false);
    std::filesystem::remove_all(dir);
  }
  // A new application start on the same data directory.
  void OpenWorld() {
    world.reset();
    world = std::make_unique<World>(1);
    world->AddSystem<PrefsSystem>(DataDirectory(dir.string()));
  }
  // Boots a manager: creation now, start on the next frame.
  GeneralManager& Boot() {
    auto& gm = world->CreateObject("GeneralManager").AddComponent<GeneralManager>();
    world->Frame(0.0);
    return gm;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::filesystem::path SaveFile() const { return dir / "carInfo.dat"; }

  std::filesystem::path dir;
  std::vector<std::string> lines;
  std::unique_ptr<World> world;
};

}  // namespace pursuit::testing
