/*
 * Checks how the data folder is chosen, how file names are joined to it and how it is created on
 * disk. The choice is tested twice: Resolve gets its inputs from a table, without touching the
 * process environment, and FromEnvironment then reads real variables that the test sets and puts
 * back. The creation tests work on real paths from the temporary directory fixture.
 */
#include "engine/store/data_directory.h"

#include <filesystem>

#include "store_test_support.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

struct ResolveCase {
  const char* name;
  DataDirectoryInputs in;
  std::string expected;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ResolveCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

// Must stay above the table, which uses it while being initialised in order of definition.
const std::string kCwd = fs::current_path().string();

// Inputs are the override, the XDG folder and the home folder, first usable one wins. A relative
// override is resolved against the working directory, with ".." folded away, but a relative XDG
// folder is passed over in favour of home.
const ResolveCase kResolveCases[] = {
    {"override_wins", {"/srv/saves", "/xdg", "/home/p"}, "/srv/saves"},
    {"override_trailing_slash", {"/srv/saves/", "", ""}, "/srv/saves"},
    {"override_relative_made_absolute", {"saves/../data", "", "/home/p"}, kCwd + "/data"},
    {"xdg", {"", "/xdg/data", "/home/p"}, "/xdg/data/pursuit"},
    {"xdg_trailing_slash", {"", "/xdg/data/", "/home/p"}, "/xdg/data/pursuit"},
    {"xdg_relative_ignored", {"", "xdg/data", "/home/p"}, "/home/p/.local/share/pursuit"},
    {"home", {"", "", "/home/p"}, "/home/p/.local/share/pursuit"},
    {"home_with_spaces_and_unicode",
     {"", "", "/home/Pää Käyttäjä"},
     "/home/Pää Käyttäjä/.local/share/pursuit"},
    {"nothing_known", {"", "", ""}, kCwd + "/pursuit-data"},
};

class DataDirectoryResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataDirectoryResolve, PicksTheDirectory) {
  EXPECT_EQ(DataDirectory::Resolve(GetParam().in), GetParam().expected);
}

// Case names become part of the test names, so they need to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, DataDirectoryResolve, ::testing::ValuesIn(kResolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The process environment reaches the same rules.
TEST(DataDirectoryEnvironment, ReadsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied before the first setenv, which may invalidate what getenv returned. Afterwards the old
  // pointers only tell whether a variable was set, so that an unset one is unset again and not
  // left empty.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  setenv("HOME", "/tmp/home-test", 1);
  EXPECT_EQ(DataDirectory::FromEnvironment("").path(), "/tmp/xdg-test/pursuit");
  EXPECT_EQ(DataDirectory::FromEnvironment("/given").path(), "/given");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataDirectory::FromEnvironment("").path(), "/tmp/home-test/.local/share/pursuit");
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(DataDirectoryFile, GameFileNamesJoinWithOneSlash) {
  const DataDirectory d("/data/pursuit/");
  EXPECT_EQ(d.path(), "/data/pursuit");
  EXPECT_EQ(d.path() + "/carInfo.dat", "/data/pursuit/carInfo.dat");
  EXPECT_EQ(d.File("/carInfo.dat"), "/data/pursuit/carInfo.dat");
  EXPECT_EQ(d.File("carInfo.dat"), "/data/pursuit/carInfo.dat");
  // With no folder the result is empty too, and not "/carInfo.dat" in the root.
  EXPECT_EQ(DataDirectory("").File("/carInfo.dat"), "");
}

using DataDirectoryEnsure = testing::TempDirTest;

TEST_F(DataDirectoryEnsure, CreatesMissingParents) {
  const DataDirectory d(Path("a/b/c/pursuit"));
  EXPECT_TRUE(d.Ensure());
  EXPECT_TRUE(fs::is_directory(d.path()));
  EXPECT_TRUE(d.Ensure());  // existing is fine
}

TEST_F(DataDirectoryEnsure, RefusesWhatIsNotAUsableDirectory) {
  WriteRaw(Path("file"), "x");
  // The first path is itself a file; the second would need that file as its parent folder.
  for (const std::string& p : {Path("file"), Path("file/pursuit")}) {
    // Cleared so that the second round cannot pass on the first round's log line.
    lines_.clear();
    std::string error;
    EXPECT_FALSE(DataDirectory(p).Ensure(&error)) << p;
    EXPECT_NE(error.find(p), std::string::npos) << error;
    EXPECT_TRUE(Logged("platform", "cannot be used"));
  }
}

}  // namespace
}  // namespace pursuit
