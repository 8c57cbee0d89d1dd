#pragma once
// The agreement and rating screens: a landscape and a portrait panel that
// follow the screen's orientation, and the choices their buttons make.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class Text;

class RatePanels : public Cloneable<RatePanels> {
 public:
  std::string whereTo = "game";
  ObjectRef landscapePanel, portraitPanel;
  // Where an address that could not be opened is shown, one per layout.
  std::vector<Ref<Text>> linkNotices;
  // Where the game's store page is; configuration, opened only if it is http(s).
  std::string storeLink;
  bool clicked = false;

  void AcceptAgreement();
  void RateApp();
  void NotNow();
  void Goto(const std::string& url);
  void Onwards();
  void ShowUnopenedLink(const std::string& url);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override {
    remap(landscapePanel);
    remap(portraitPanel);
    remap(linkNotices);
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
