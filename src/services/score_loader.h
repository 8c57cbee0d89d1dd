#pragma once
// The score sync screen: sign-in buttons, the download of the player's leaderboard
// times with its progress, and the local highscores beside them for comparison.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class Text;

class ScoreLoader : public Cloneable<ScoreLoader> {
 public:
  Ref<Text> syncPhase, syncData, localValues, lbValues, lbUnformattedValues;
  // The scene Exit goes back to.
  std::string exitScene = "game";

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

  // The screen's buttons.
  void LoginVanha();
  void LoginUusi();
  void StartSync();
  void Exit();

  bool following() const { return following_; }

 private:
  bool following_ = false;
  bool disabled_ = false;
};

}  // namespace pursuit
