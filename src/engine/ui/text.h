#pragma once
// A text element: the string (with colour tags and line breaks), its size,
// colour, alignment and wrapping, optionally shrunk to fit its rectangle. The
// layout is kept until something that shapes it changes, so a HUD text that is
// rewritten every frame with the same characters costs a string compare.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace pursuit {

class Text : public Cloneable<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 32.f;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.f;
  // Best fit: the largest size in [minSize, maxSize] that fits the rectangle.
  bool bestFit = false;
  float minSize = 10.f;
  float maxSize = 64.f;
  std::shared_ptr<const Font> font;  // null: the interface's font
  // A rim drawn under every glyph so the text reads over any background (white
  // text on snow, dark text on asphalt). Alpha 0: no rim. The width is a share
  // of the shown font size.
  Color outlineColor{0.f, 0.f, 0.f, 0.f};
  float outlineWidth = 0.045f;

  Text() { raycastTarget = false; }

  // Takes the room for the text's layout while the interface is being made, so
  // that a text first shown mid-chase (a warning, a place's name) does not allocate.
  void Awake() override { ReserveRoom(); }

  // Copies into the existing string, so a steady HUD text does not allocate.
  void SetText(std::string_view value) {
    text.assign(value.data(), value.size());
    // Written longer than its room before it is shown (a hint written when the
    // interface is made): the layout's room grows now, not in the frame that
    // first draws it.
    if (roomTaken_ && text.size() > laidText_.capacity()) ReserveRoom();
  }

  // The layout for a rectangle of `boxSize`, rebuilt only when needed.
  const TextLayout& Layout(const Font& defaultFont, Vec2 boxSize);
  // The size used by the last layout (differs from fontSize with best fit).
  float shownFontSize() const { return shownSize_; }

  void Draw(UiDrawWriter& out, const Affine2& toScreen, const UiRect& rect,
            const Font& defaultFont) override;

 private:
  struct Shape {
    const Font* font = nullptr;
    float fontSize = 0.f, minSize = 0.f, maxSize = 0.f, lineSpacing = 0.f;
    Vec2 box{-1.f};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false, richText = false, bestFit = false;
    bool operator==(const Shape&) const = default;
  };
  Shape shape_;
  std::string laidText_;
  bool laidOut_ = false;
  bool roomTaken_ = false;
  void ReserveRoom();
  float shownSize_ = 0.f;
  RichText rich_;
  TextLayout layout_;
};

}  // namespace pursuit
