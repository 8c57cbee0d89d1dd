#pragma once
// --menu: taps through the title into a menu panel once the game is up, as a
// player would (Play, then Stage for the stage panel), for screenshots and
// checks of the menus.
#include <string>
#include <utility>

namespace pursuit {
class World;
namespace app {

class MenuOpener {
 public:
  explicit MenuOpener(std::string menu) : menu_(std::move(menu)) {}
  // Once a frame; taps at most one button a frame until the panel is open.
  void Step(World& world);
  bool done() const { return done_; }

 private:
  std::string menu_;  // "cars" or "stages"; empty: nothing to open
  bool done_ = false;
};

}  // namespace app
}  // namespace pursuit
