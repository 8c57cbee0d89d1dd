#pragma once
// The phases of the game scene's menus and the panels of a canvas.

namespace pursuit {

enum class MenuPhase { Title = 0, Options = 1, Car = 2, Stage = 3, Game = 4, Paused = 5 };

enum class MenuType {
  title = 0,
  whatsnew = 1,
  options = 2,
  cars = 3,
  stages = 4,
  game = 5,
  guide = 6,
  pause = 7,
};
inline constexpr int kMenuTypeCount = 8;

}  // namespace pursuit
