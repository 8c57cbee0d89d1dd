#pragma once
// The games service's screens as the game draws them: one overlay, made on first use,
// with a landscape and a portrait layout of a title, a status line, rows of three
// columns and the page buttons.
#include "engine/core/world.h"
#include "services/games_screens.h"

namespace pursuit::content {

GamesScreens& BuildGamesScreens(World& world);

}  // namespace pursuit::content
