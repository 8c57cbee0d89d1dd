#pragma once
// --menu: stays at the title, or taps through it into a menu panel once the game is up, as a
// player would (Play, then Stage for the stage panel, then Scores for the
// table screen; Options, Online and a button there for the games service's
// screens), for screenshots and checks of the menus. In the car panel it
// browses on to the --car asked for, locked or not.
#include <string>
#include <utility>

namespace pursuit {
class World;
namespace app {

class MenuOpener {
 public:
  explicit MenuOpener(std::string menu, int car = -1) : menu_(std::move(menu)), car_(car) {}
  // Once a frame; taps at most one button a frame until the panel is open.
  void Step(World& world);
  bool done() const { return done_; }

 private:
  // "title", "cars", "stages", "table", "trophies", "online", "leaderboards",
  // "achievements" or "saves"; empty: nothing to open
  std::string menu_;
  int car_;  // the car to show in the car panel; -1: the one selected
  bool done_ = false;
  bool onlinePageOpen_ = false;
};

}  // namespace app
}  // namespace pursuit
