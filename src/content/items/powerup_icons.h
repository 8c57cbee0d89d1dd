#pragma once
// The HUD's picture of each powerup, drawn in code: a coloured badge with a
// symbol of what the powerup does, one per powerup number (0 .. 27).
#include "engine/ui/image.h"

namespace pursuit::content {

// An empty sprite for a number outside the table.
UiSprite PowerupIcon(int index);

}  // namespace pursuit::content
