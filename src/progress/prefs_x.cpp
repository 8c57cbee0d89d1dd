/*
 * Maps booleans onto int entries of Prefs; the two readers differ only for an absent key, so a
 * stored 2 reads false even with a default of true.
 */
#include "progress/prefs_x.h"

#include "engine/store/prefs.h"

namespace pursuit {

void PrefsX::SetBool(std::string_view key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

bool PrefsX::GetBool(std::string_view key) { return Prefs::GetInt(key, 0) == 1; }

bool PrefsX::GetBool(std::string_view key, bool defaultValue) {
  if (!Prefs::HasKey(key)) return defaultValue;
  return Prefs::GetInt(key, 0) == 1;
}

}  // namespace pursuit
