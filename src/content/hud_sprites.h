#pragma once
// Pictures of the HUD drawn in code: a five-pointed star (white, tinted by its
// image's colour) and the medal discs, one per medal level.
#include <functional>
#include <memory>

#include "engine/render/color.h"
#include "engine/ui/image.h"

namespace pursuit::content {

UiSprite StarSprite();
// 0 none (an empty sprite), 1 bronze, 2 silver, 3 gold, 4 platinum, 5 diamond.
UiSprite MedalSprite(int level);
// A soft-edged disc, for round backgrounds.
UiSprite DiscSprite();

// A picture of 64x64 pixels painted from `shade(x, y)` over [-1, 1]^2 (y up),
// smoothed over several samples a pixel: for the HUD's code-drawn icons.
std::shared_ptr<UiImage> PaintSprite(const std::function<Color(float x, float y)>& shade);

}  // namespace pursuit::content
