#pragma once
// The persistent data directory: the per-user folder that survives updates and
// holds the save file and the preferences store. Chosen once at start-up:
//   --data-dir DIR            when given
//   $XDG_DATA_HOME/pursuit    when set to an absolute path (relative ones are
//                             ignored, as the XDG base-directory rules ask)
//   $HOME/.local/share/pursuit
// The path never ends in a slash, so game code appends names that start with
// one ("/carInfo.dat") and gets a single separator.
#include <string>
#include <string_view>

namespace pursuit {

// What the resolution looks at; passed in so tests can use a table of cases.
struct DataDirectoryInputs {
  std::string overrideDir;  // --data-dir, empty when not given
  std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
  std::string home;         // $HOME, empty when unset
};

class DataDirectory {
 public:
  static constexpr std::string_view kAppFolder = "pursuit";

  // The directory the inputs point at, made absolute and without a trailing
  // slash. With nothing to go on (no override, no XDG, no home) it is the
  // folder "pursuit-data" under the working directory rather than a path that
  // would land file names at the filesystem root.
  static std::string Resolve(const DataDirectoryInputs& in);
  // Resolve() with the process environment (and the account's home directory
  // when $HOME is unset).
  static DataDirectory FromEnvironment(std::string_view overrideDir);

  explicit DataDirectory(std::string path);

  const std::string& path() const { return path_; }
  // path + name, with exactly one slash between them whether or not name
  // starts with one. Empty for a directory without a path.
  std::string File(std::string_view name) const;

  // Creates the directory and its parents when missing and checks that files
  // can be written there. False, with the reason in `error` and on the
  // platform log, when it cannot be used.
  bool Ensure(std::string* error = nullptr) const;

 private:
  std::string path_;
};

}  // namespace pursuit
