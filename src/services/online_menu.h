#pragma once
// The options panel's online page: which games service the game uses and whether the
// player is signed in, and the way to the leaderboards, achievements, score sync and
// the cloud save. It stands in for the options list while open; BACK, Cancel or the
// options panel closing bring the list back.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class OnlineMenu : public Cloneable<OnlineMenu> {
 public:
  ObjectRef optionsList;  // hidden while this page shows
  ObjectRef page;         // this page's own panel

  void Open();
  void Close();
  bool isOpen() const;

  // The line of the page: the service in use and the sign-in state.
  static std::string ServiceLine();
  static std::string PlayerLine();

  // Some online page is open, or closed in this frame by a Cancel the game must not
  // also take.
  static bool TakesCancel(World& world);

  void Update() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  uint64_t closedOnFrame_ = ~uint64_t{0};
};

}  // namespace pursuit
