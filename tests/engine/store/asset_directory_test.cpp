// Where the shipped files are looked for: beside an installed program, else where
// the environment says, else, for a program in its build folder, the source tree.
#include "engine/store/asset_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pursuit {
namespace {

// The folders of a made-up machine: one installed game under /opt/pursuit.
bool MadeUpFolder(const std::string& path) {
  return path == "/opt/pursuit/share/pursuit" || path == "/src/pursuit/assets";
}

TEST(AssetDirectory, TheInstalledCopyThenTheEnvironmentThenTheSourceTree) {
  const std::string beside = "../share/pursuit";
  const struct {
    const char* what;
    const char* programFolder;
    const char* environment;
    const char* expected;
  } cases[] = {
      {"installed, from any folder", "/opt/pursuit/bin", "", "/opt/pursuit/share/pursuit"},
      {"the installed copy wins over a stale variable", "/opt/pursuit/bin", "/home/me/assets",
       "/opt/pursuit/share/pursuit"},
      {"a build folder's program takes the source tree", "/src/pursuit/build/release/src/app", "",
       "/src/pursuit/assets"},
      {"a build folder's program, told elsewhere", "/src/pursuit/build/release/tests",
       "/tmp/test-assets//", "/tmp/test-assets"},
      {"the variable for a program without a copy", "/usr/local/games", "my-assets", "my-assets"},
      {"the root as the variable", "/usr/local/games", "/", "/"},
      {"a folder that only starts like the build folder", "/src/pursuit/build/release2/app", "",
       "/src/pursuit/build/release2/share/pursuit"},
      {"moved away, nothing found: where the copy was expected", "/home/me/bin", "",
       "/home/me/share/pursuit"},
      {"the program's path unknown", "", "", "/src/pursuit/assets"},
      {"the program's path unknown, told elsewhere", "", "/tmp/a/", "/tmp/a"},
  };
  for (const auto& c : cases) {
    AssetDirectory::Places places;
    places.programFolder = c.programFolder;
    places.besideProgram = beside;
    places.environment = c.environment;
    places.buildFolder = "/src/pursuit/build/release/";
    places.sourceTree = "/src/pursuit/assets";
    EXPECT_EQ(AssetDirectory::Resolve(places, MadeUpFolder), c.expected) << c.what;
  }
}

TEST(AssetDirectory, TestProgramsFindTheSourceTreeOrTheVariable) {
  const char* saved = std::getenv(AssetDirectory::kEnvironmentVariable);
  const std::string before = saved ? saved : "";

  unsetenv(AssetDirectory::kEnvironmentVariable);
  // This program lives in its build folder: the repository's own folder, which
  // holds the announcer.
  EXPECT_EQ(AssetDirectory::Path(), std::string(AssetDirectory::SourceTree()));
  EXPECT_TRUE(std::filesystem::is_directory(AssetDirectory::File("announcer")))
      << AssetDirectory::File("announcer");

  setenv(AssetDirectory::kEnvironmentVariable, "/tmp/other/", 1);
  EXPECT_EQ(AssetDirectory::File("/announcer/00_giant.wav"), "/tmp/other/announcer/00_giant.wav");
  setenv(AssetDirectory::kEnvironmentVariable, "", 1);  // set but empty: as if unset
  EXPECT_EQ(AssetDirectory::Path(), std::string(AssetDirectory::SourceTree()));

  if (saved)
    setenv(AssetDirectory::kEnvironmentVariable, before.c_str(), 1);
  else
    unsetenv(AssetDirectory::kEnvironmentVariable);
}

}  // namespace
}  // namespace pursuit
