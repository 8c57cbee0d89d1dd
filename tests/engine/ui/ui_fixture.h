#pragma once
// A world with the interface system, the real font, and shorthands for the
// elements the tests build.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"
#include "ui_test_font.h"

namespace pursuit {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : ui(world.AddSystem<UiSystem>(world, SharedTestFont())) {
    ui.SetScreenSize(1280, 720);
  }

  Canvas& MakeCanvas(CanvasOrientation o = CanvasOrientation::Any,
                     Vec2 reference = {1280.f, 720.f}) {
    return CreateCanvas(world, "canvas", o, reference);
  }
  // A button with an image, placed by anchor, position and size.
  Button& MakeButton(GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                     int* clicks = nullptr) {
    RectTransform& rt = CreateUiObject(world, "button", parent);
    rt.Place(anchor, position, size);
    rt.gameObject().AddComponent<Image>();
    Button& b = rt.gameObject().AddComponent<Button>();
    if (clicks) b.AddListener([clicks] { ++*clicks; });
    return b;
  }
  static Vec2 Centre(const Component& c) {
    return c.GetComponent<RectTransform>()->screenRect().center();
  }

  World world;
  UiSystem& ui;
};

}  // namespace pursuit
