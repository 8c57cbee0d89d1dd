/*
 * Tests that derive from the fixture work on real files under a private directory and can check
 * what was logged as they ran. SetUp makes the directory and redirects the log into a list that
 * Logged searches; TearDown undoes both.
 */
#pragma once
// A fresh directory per test, and the platform-log lines written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace pursuit::testing {

class TempDirTest : public ::testing::Test {
 public:
  static void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 protected:
  void SetUp() override {
    dir_ = pursuit::testing::MakeTempDir("pursuit-store-").string();
    ASSERT_FALSE(dir_.empty());
    // The sink holds `this`, so TearDown has to unhook it before the fixture is destroyed.
    log::SetSink([this](std::string_view channel, std::string_view line) {
      lines_.push_back(std::string(channel) + ": " + std::string(line));
    });
  }
  void TearDown() override {
    log::SetSink(nullptr);
    log::SetDevEnabled(false);
    std::error_code ec;
    // Owner rights are added back first, because a directory left read-only by a test could not be
    // emptied by remove_all.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  bool Logged(std::string_view channel, std::string_view text) const {
    for (const auto& l : lines_) {
      if (l.starts_with(channel) && l.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string dir_;
  std::vector<std::string> lines_;
};

}  // namespace pursuit::testing
