#pragma once
// Booleans in the preferences store, kept as int 1 (true) and 0 (false).
#include <string_view>

namespace pursuit {

class PrefsX {
 public:
  static void SetBool(std::string_view key, bool value);
  // True only when the stored int is exactly 1; an absent key is false.
  static bool GetBool(std::string_view key);
  // The default when the key is absent, otherwise stored int == 1.
  static bool GetBool(std::string_view key, bool defaultValue);
};

}  // namespace pursuit
