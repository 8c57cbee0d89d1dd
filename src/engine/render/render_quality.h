#pragma once
// Render quality levels, lowest first. The game relies only on there being a
// highest level and on post effects being off at the lowest.
#include <string>
#include <vector>

namespace pursuit {

struct QualityLevel {
  std::string name;
  bool shadows = true;      // shadow blobs under objects
  bool postEffects = true;  // vignette and bloom
  bool bloom = true;        // bloom may be skipped on middle levels to save time
};

// Low: no shadows, no post. Medium: shadows and vignette. High: everything.
std::vector<QualityLevel> DefaultQualityLevels();

}  // namespace pursuit
