/*
 * Builds menu elements by creating a child object under a parent, placing its rect and adding the
 * component that draws it or takes clicks. MakeButton is layered on MakeText, so a label gets the
 * same rim rule as other text. The builders return references into the world's objects, so callers
 * can go on adjusting what they were given. LiveText is the one piece that runs after the build,
 * refreshing its text late in the frame.
 */
#include "content/ui_kit.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace pursuit::content {

// Ten units up and pitched 90 degrees, so the camera looks straight down.
void BackdropCamera(World& world, Color color) {
  GameObject& go = world.CreateObject("Main Camera");
  go.transform.SetPosition({0, 10, 0});
  go.transform.SetEulerAngles({90, 0, 0});
  go.AddComponent<Camera>().backgroundColor = color;
}

GameObject& ScreenCanvas(World& world, const std::string& name, CanvasOrientation orientation) {
  const bool portrait = orientation == CanvasOrientation::Portrait;
  return CreateCanvas(world, name, orientation, portrait ? Vec2{720, 1280} : Vec2{1280, 720})
      .gameObject();
}

RectTransform& MakePanel(GameObject& parent, const std::string& name, Color backdrop) {
  RectTransform& rect = CreateUiObject(parent.world(), name, parent);
  rect.Stretch();
  // A backdrop with zero alpha adds no Panel at all; the object then only groups and lays out its
  // children.
  if (backdrop.a > 0.f) rect.gameObject().AddComponent<Panel>().color = backdrop;
  return rect;
}

Text& MakeText(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               const std::string& text, float fontSize, HAlign align, Color color) {
  RectTransform& rect = CreateUiObject(parent.world(), name, parent);
  rect.Place(anchor, position, size);
  Text& t = rect.gameObject().AddComponent<Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.hAlign = align;
  t.vAlign = VAlign::Middle;
  t.color = color;
  // Light texts get a dark rim, so they read on snow and sand as on asphalt;
  // dark labels sit on their own bright buttons and need none.
  const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
  // Alpha plays no part. The accent yellow comes to about 0.87 and gets the rim; the dark label
  // colour comes to about 0.08 and does not.
  if (luminance > 0.4f) t.outlineColor = palette::kOutline;
  return t;
}

Image& MakeImage(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color, UiSprite sprite) {
  RectTransform& rect = CreateUiObject(parent.world(), name, parent);
  rect.Place(anchor, position, size);
  Image& image = rect.gameObject().AddComponent<Image>();
  image.color = color;
  image.raycastTarget = false;
  image.SetSprite(std::move(sprite));
  return image;
}

Button& MakeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, const std::string& label, std::function<void()> onClick, Color color,
                   Color labelColor) {
  RectTransform& rect = CreateUiObject(parent.world(), name, parent);
  rect.Place(anchor, position, size);
  rect.gameObject().AddComponent<Image>().color = color;
  Button& button = rect.gameObject().AddComponent<Button>();
  // Dimmed at rest, so the hovered or focused button stands out at full brightness.
  button.colors.normal = {0.8f, 0.8f, 0.8f, 1.f};
  button.colors.highlighted = kWhite;
  button.colors.pressed = {0.62f, 0.62f, 0.62f, 1.f};
  button.AddListener(std::move(onClick));
  // For a button 80 high the label starts at size 40, and best fit may take it up to 44.
  Text& text = MakeText(rect.gameObject(), name + ".label", {0.5f, 0.5f}, {0, 0}, size, label,
                        size.y * 0.5f, HAlign::Center, labelColor);
  text.bestFit = true;
  text.maxSize = size.y * 0.55f;
  return button;
}

// Without a Text beside it, `source` is not even called. Whatever `source` captures must live as
// long as this component can still update.
void LiveText::LateUpdate() {
  if (!source) return;
  if (Text* t = GetComponent<Text>()) t->SetText(source());
}

}  // namespace pursuit::content
