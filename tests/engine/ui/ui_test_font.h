#pragma once
// The real game font, baked once for the whole test program.
#include <memory>

#include "engine/ui/font.h"

namespace pursuit {

inline const std::shared_ptr<Font>& SharedTestFont() {
  static const std::shared_ptr<Font> font = Font::Load();
  return font;
}
inline const Font& TestFont() { return *SharedTestFont(); }

}  // namespace pursuit
