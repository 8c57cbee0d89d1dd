#pragma once
// The folder of files the game ships beside its code (the announcer's voice,
// made by scripts in the repository). Looked up each time it is asked for, in
// this order:
//   beside the program  the installed copy, found from the running program's own
//                       path (bin/pursuit -> share/pursuit/assets under the same
//                       prefix), so an installed or unpacked game runs from
//                       any folder and any prefix
//   $PURSUIT_ASSETS     when set and not empty: a copy of one's own, or a test's
//                       files, for a program that has no installed copy beside it
//   the source tree     the repository's assets folder, baked in when the build is
//                       configured; only for a program inside that build folder
// When none of them applies, the folder beside the program is answered all the
// same, so the message about a missing file names where it was expected.
// The path never ends in a slash. Whether a file exists is for the reader of
// each file to find out: a missing asset is reported and played as silence.
#include <string>
#include <string_view>

namespace pursuit {

class AssetDirectory {
 public:
  static constexpr const char* kEnvironmentVariable = "PURSUIT_ASSETS";

  // What the lookup looks at.
  struct Places {
    std::string programFolder;  // folder of the running program; empty when unknown
    std::string besideProgram;  // installed assets relative to that folder
    std::string environment;    // $PURSUIT_ASSETS; empty when unset
    std::string buildFolder;    // the build folder the program was built in
    std::string sourceTree;     // the repository's assets folder
  };
  using IsFolder = bool (*)(const std::string& path);

  // The folder chosen from `places`; `isFolder` says whether a path is a folder.
  static std::string Resolve(const Places& places, IsFolder isFolder);
  // The places of this program: its path, the environment and what the build baked in.
  static Places Current();
  // The folder chosen for this program.
  static std::string Path();
  // Path() joined with `name`, with one slash between them.
  static std::string File(std::string_view name);
  // The repository's assets folder, as the build baked it in.
  static std::string_view SourceTree();
};

}  // namespace pursuit
