#pragma once
// The small components that put the games service into the menus:
//   ScoreAutoSync    the once-a-launch score download when its object starts
//   GoogleSignCheck  shows one set of menu objects while signed in, another otherwise
//   LbIconPlatform   the leaderboard button's icon for this platform
//   ButtonHelper     menu buttons: a scene change, the leaderboard screens
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace pursuit {

class ScoreAutoSync : public Cloneable<ScoreAutoSync> {
 public:
  void Start() override;

 private:
  Routine WaitForSignIn();
};

class GoogleSignCheck : public Cloneable<GoogleSignCheck> {
 public:
  std::vector<ObjectRef> onlineStuff;
  std::vector<ObjectRef> offlineStuff;
  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

class LbIconPlatform : public Cloneable<LbIconPlatform> {
 public:
  // 0: the other platform's icon, 1: this one's.
  std::array<UiSprite, 2> icons;
  Ref<Image> image;  // empty: the image on this object
  void Start() override;
  void RemapRefs(RefRemap& remap) override;
};

class ButtonHelper : public Cloneable<ButtonHelper> {
 public:
  void Goto(const std::string& scene);
  void ShowLeaderboards();
  void ShowLevelLeaderboard();
};

}  // namespace pursuit
