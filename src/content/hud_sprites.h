#pragma once
// Pictures of the HUD drawn in code: a five-pointed star (white, tinted by its
// image's colour) and the medal discs, one per medal level.
#include "engine/ui/image.h"

namespace pursuit::content {

UiSprite StarSprite();
// 0 none (an empty sprite), 1 bronze, 2 silver, 3 gold, 4 platinum, 5 diamond.
UiSprite MedalSprite(int level);
// A soft-edged disc, for round backgrounds.
UiSprite DiscSprite();

}  // namespace pursuit::content
