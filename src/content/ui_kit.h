#pragma once
// Builders for the game's menus: the same few kinds of element in one look.
#include <functional>
#include <string>

#include "engine/render/color.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_objects.h"

namespace pursuit::content {

namespace palette {
inline constexpr Color kBackdrop{0.04f, 0.05f, 0.10f, 0.82f};
inline constexpr Color kButton{1.f, 0.74f, 0.f, 1.f};
inline constexpr Color kButtonDark{0.16f, 0.18f, 0.26f, 0.95f};
inline constexpr Color kTextDark{0.08f, 0.08f, 0.12f, 1.f};
inline constexpr Color kText{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kAccent{1.f, 0.92f, 0.02f, 1.f};
inline constexpr Color kOutline{0.f, 0.f, 0.f, 0.85f};
inline constexpr Color kFocus{0.f, 0.95f, 1.f, 1.f};
}  // namespace palette

// A plain camera so that a screen without a stage still clears to a colour.
void BackdropCamera(World& world, Color color);
// A canvas of the screens' reference size for its orientation (portrait 720x1280,
// landscape or either 1280x720).
GameObject& ScreenCanvas(World& world, const std::string& name, CanvasOrientation orientation);
// The canvas of one orientation, for screens built once per orientation.
inline GameObject& ScreenCanvas(World& world, const std::string& name, bool portrait) {
  return ScreenCanvas(world, name,
                      portrait ? CanvasOrientation::Portrait : CanvasOrientation::Landscape);
}

// A full-size panel under `parent`, optionally with a backdrop colour.
RectTransform& MakePanel(GameObject& parent, const std::string& name, Color backdrop);
Text& MakeText(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               const std::string& text, float fontSize, HAlign align = HAlign::Center,
               Color color = palette::kText);
// An image that takes no touches.
Image& MakeImage(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color, UiSprite sprite = {});
Button& MakeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, const std::string& label, std::function<void()> onClick,
                   Color color = palette::kButton, Color labelColor = palette::kTextDark);

// Keeps a text in step with the game: `source` is asked every frame.
class LiveText : public Cloneable<LiveText> {
 public:
  std::function<std::string()> source;
  void LateUpdate() override;
};

}  // namespace pursuit::content
