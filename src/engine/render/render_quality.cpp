/*
 * Supplies the stock quality table, ordered so a higher index switches on more.
 */
#include "engine/render/render_quality.h"

namespace pursuit {

std::vector<QualityLevel> DefaultQualityLevels() {
  return {
      {"Low", false, false, false},
      {"Medium", true, true, false},
      {"High", true, true, true},
  };
}

}  // namespace pursuit
