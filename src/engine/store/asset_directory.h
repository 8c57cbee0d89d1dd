#pragma once
// The folder of files the game ships beside its code (the announcer's voice,
// made by scripts in the repository). Looked up each time it is asked for:
//   $PURSUIT_ASSETS   when set and not empty: an installed copy, or a test's
//                     own files
//   the source tree's assets folder, whose path the build bakes in when it is
//                     configured, so a program run from any build folder finds it
// The path never ends in a slash. Whether the folder exists is for the reader of
// each file to find out: a missing asset is reported and played as silence.
#include <string>
#include <string_view>

namespace pursuit {

class AssetDirectory {
 public:
  static constexpr const char* kEnvironmentVariable = "PURSUIT_ASSETS";

  // `environment` wins over `baked` when not empty.
  static std::string Resolve(std::string_view environment, std::string_view baked);
  // The folder chosen from the environment and the build.
  static std::string Path();
  // Path() joined with `name`, with one slash between them.
  static std::string File(std::string_view name);
  // The folder the build baked in.
  static std::string_view BuiltIn();
};

}  // namespace pursuit
