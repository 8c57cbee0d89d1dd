#pragma once
// The agreement and rating screens: a landscape and a portrait panel that
// follow the screen's orientation, and the choices their buttons make.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class RatePanels : public Cloneable<RatePanels> {
 public:
  std::string whereTo = "game";
  ObjectRef landscapePanel, portraitPanel;
  // Where the game's store page is; configuration, opened only if it is http(s).
  std::string storeLink;
  bool clicked = false;

  void AcceptAgreement();
  void RateApp();
  void NotNow();
  void Goto(const std::string& url);
  void Onwards();

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override {
    remap(landscapePanel);
    remap(portraitPanel);
  }
};

// The portrait-or-landscape pair of panels any screen may carry.
class SwapPanels : public Cloneable<SwapPanels> {
 public:
  ObjectRef landscapePanel, portraitPanel;
  void Update() override;
  void RemapRefs(RefRemap& remap) override {
    remap(landscapePanel);
    remap(portraitPanel);
  }
};

// Shows the panel that matches the orientation and hides the other.
void ShowPanelForOrientation(const ObjectRef& landscapePanel, const ObjectRef& portraitPanel);

}  // namespace pursuit
