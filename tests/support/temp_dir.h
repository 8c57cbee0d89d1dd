#pragma once
// A fresh, empty folder of the test's own under the system's temporary folder.
// Made by mkdtemp, so test processes that ctest starts side by side never share
// one (a name from the clock or the test's random seed can repeat between them).
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace pursuit::testing {

inline std::filesystem::path MakeTempDir(std::string_view prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace pursuit::testing
