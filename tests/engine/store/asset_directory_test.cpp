// Where the shipped files are looked for: the environment's choice, else the
// folder baked in by the build.
#include "engine/store/asset_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pursuit {
namespace {

TEST(AssetDirectory, TheEnvironmentWinsOverTheBuiltInFolder) {
  const struct {
    const char* environment;
    const char* baked;
    const char* expected;
  } cases[] = {
      {"", "/src/pursuit/assets", "/src/pursuit/assets"},
      {"/opt/pursuit/assets", "/src/pursuit/assets", "/opt/pursuit/assets"},
      {"/opt/pursuit/assets//", "/src/assets", "/opt/pursuit/assets"},
      {"", "/src/assets/", "/src/assets"},
      {"/", "/src/assets", "/"},
      {"my-assets", "/src/assets", "my-assets"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssetDirectory::Resolve(c.environment, c.baked), c.expected) << c.environment;
}

TEST(AssetDirectory, FilesAreFoundThroughTheVariableOrTheSourceTree) {
  const char* saved = std::getenv(AssetDirectory::kEnvironmentVariable);
  const std::string before = saved ? saved : "";

  unsetenv(AssetDirectory::kEnvironmentVariable);
  EXPECT_EQ(AssetDirectory::Path(), std::string(AssetDirectory::BuiltIn()));
  // The build points at the repository's own folder, which holds the announcer.
  EXPECT_TRUE(std::filesystem::is_directory(AssetDirectory::File("announcer")))
      << AssetDirectory::File("announcer");

  setenv(AssetDirectory::kEnvironmentVariable, "/tmp/other/", 1);
  EXPECT_EQ(AssetDirectory::File("/announcer/00_giant.wav"), "/tmp/other/announcer/00_giant.wav");
  setenv(AssetDirectory::kEnvironmentVariable, "", 1);  // set but empty: as if unset
  EXPECT_EQ(AssetDirectory::Path(), std::string(AssetDirectory::BuiltIn()));

  if (saved)
    setenv(AssetDirectory::kEnvironmentVariable, before.c_str(), 1);
  else
    unsetenv(AssetDirectory::kEnvironmentVariable);
}

}  // namespace
}  // namespace pursuit
