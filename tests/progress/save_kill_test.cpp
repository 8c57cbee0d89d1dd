// A save interrupted at any moment leaves the old directory or the new one,
// never a damaged file: a child process saves in a loop and is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/world.h"
#include "engine/store/prefs_system.h"
#include "engine/store/safe_file.h"
#include "progress/general_manager.h"
#include "progress/save_records.h"

namespace pursuit {
namespace {

[[noreturn]] void SaveForever(const std::string& dir) {
  World world;
  world.AddSystem<PrefsSystem>(DataDirectory(dir));
  auto& gm = world.CreateObject("gm").AddComponent<GeneralManager>();
  world.Frame(0.0);
  for (int round = 0;; ++round) {
    // Every save differs from the last: the game count of OG is the round.
    gm.cars->Find("OG")->games = round;
    gm.Save();
  }
}

TEST(SaveKillTest, AKilledSaveNeverLeavesADamagedFile) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pursuit-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "carInfo.dat").string();
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> killAfterMs(3, 40);
  int lastGames = -1;
  for (int attempt = 0; attempt < 30; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir.string());
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::optional<Bytes> bytes = ReadFile(file);
    if (!bytes) continue;  // killed before the very first save landed
    std::optional<SaveData> saved = DecodeSaveData(*bytes);
    ASSERT_TRUE(saved) << "attempt " << attempt << ": the save file is damaged";
    const CarData* og = saved->cars.Find("OG");
    ASSERT_NE(og, nullptr);
    EXPECT_EQ(saved->cars.size(), 63u);
    lastGames = og->games;
  }
  EXPECT_GE(lastGames, 0) << "no save ever landed; the test proved nothing";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pursuit
