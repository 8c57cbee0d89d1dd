#pragma once
// The interface service. The platform layer tells it the window size and the
// orientation, feeds it pointers (mouse and fingers, one id each), focus
// navigation, Submit and Cancel, and after the frame takes the draw list it
// built. Canvases register themselves while active; only those for the current
// orientation are laid out, drawn and hit.
//
//   ui.SetScreenSize(w, h); ui.SetOrientation(UiSystem::OrientationFor(w, h));
//   bool overUi = ui.PointerDown(finger, pos);   // window pixels, y down
//   world.Frame(dt);                             // builds in OnLateFrame
//   renderer.DrawUi(ui.drawList());
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_writer.h"

namespace pursuit {

class Text;
class World;

class UiSystem : public WorldSystem {
 public:
  static constexpr int kMousePointer = 0;  // the mouse; fingers use any other id
  static constexpr int kMaxPointers = 10;  // more fingers at once are not tracked

  // Without a font the game font is loaded (boxes if it is missing).
  explicit UiSystem(World& world, std::shared_ptr<const Font> font = nullptr);

  // --- screen ---------------------------------------------------------------
  void SetScreenSize(int width, int height);
  Vec2 screenSize() const { return screen_; }
  void SetOrientation(UiOrientation orientation);
  UiOrientation orientation() const { return orientation_; }
  // Wider than tall is landscape; a square or taller window is portrait.
  static UiOrientation OrientationFor(int width, int height) {
    return width > height ? UiOrientation::Landscape : UiOrientation::Portrait;
  }
  bool IsShown(const Canvas& canvas) const;
  // Window pixels (y down) to canvas units (y up from the bottom left), and back.
  Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 windowPixel) const;
  Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint) const;
  const Font& font() const { return *font_; }
  const std::shared_ptr<const Font>& sharedFont() const { return font_; }

  // --- drawing --------------------------------------------------------------
  // Lays out the shown canvases and writes the frame's draw list.
  const UiDrawList& Build();
  const UiDrawList& drawList() const { return drawList_; }
  void OnLateFrame() override { Build(); }

  // --- pointers -------------------------------------------------------------
  // Each answers whether the position is over the interface (a raycast target of
  // a shown canvas), so the game can leave such touches alone. A press and
  // release on the same button is a click.
  bool PointerDown(int id, Vec2 windowPixel);
  bool PointerMove(int id, Vec2 windowPixel);
  bool PointerUp(int id, Vec2 windowPixel);
  bool IsOverUi(Vec2 windowPixel);
  // True while pointer `id` is held after going down over the interface.
  bool IsPointerOverUi(int id) const;

  // --- focus ----------------------------------------------------------------
  // Moves the selection to the neighbour in that direction; with nothing
  // selected, selects the first button of the shown canvases. A shown
  // NavigationHandler (the topmost first) may take the move instead.
  void Navigate(NavDirection direction);
  // The mouse moved with no button held: hover highlight only.
  void Hover(Vec2 windowPixel);
  // Clicks the selected button; false when there is none to click.
  bool Submit();
  // Calls the onCancel listeners and drops presses in progress; false without listeners.
  bool Cancel();
  std::vector<std::function<void()>> onCancel;
  Button* selected() const { return selected_.get(); }
  void SetSelected(Button* button) { selected_.Set(button); }
  // The game's menus turn both on (keyboard and pad play): the focus frame
  // drawn round the selected button (off again for a touch player, whose
  // finger needs no marker), and a focus that is always on a shown navigable
  // button (the focusFirst one, else the first) so Enter always has a target.
  bool showFocus = false;
  bool autoSelect = false;
  // Set while a screen waits for a key to bind: the front end then feeds no
  // focus moves, Submit or Cancel, and the game reads no back button.
  bool inputCaptured = false;
  Color focusColor{0.f, 0.95f, 1.f, 1.f};
  float focusWidth = 4.f;  // window pixels

  // --- layout checks --------------------------------------------------------------
  // After a layout: the buttons and texts drawn, and where a text's glyphs
  // land in window pixels (empty for a text not drawn or without glyphs).
  std::vector<Button*> shownButtons() const;
  std::vector<Text*> shownTexts() const;
  std::optional<UiRect> InkRectOf(Text& text) const;

  // --- canvases (called by Canvas) ------------------------------------------
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  size_t canvasCount() const { return canvases_.size(); }

  void OnSceneUnloaded() override;

 private:
  struct Drawn {
    Graphic* graphic;
    Affine2 toScreen;
    UiRect rect;
  };
  struct Pressable {
    Button* button;
    Affine2 toScreen;
    UiRect rect;
  };
  struct Pointer {
    int id = 0;
    bool used = false;
    bool down = false;
    bool downOverUi = false;
    Vec2 position{0.f};
    Ref<Button> pressed;
  };
  struct Hit {
    bool overUi = false;
    Button* button = nullptr;
  };

  void Layout();
  void LayoutObject(GameObject& object, const Affine2& parentToScreen, const UiRect& parentRect,
                    bool isRoot);
  Hit HitTest(Vec2 windowPixel) const;
  bool IsPressable(const Button* button) const;
  Pointer* FindPointer(int id, bool create);
  void ApplyTints();
  void EnsureSelection();
  void DrawFocusFrame();
  Affine2 CanvasMap(const Canvas& canvas) const;

  World& world_;
  std::shared_ptr<const Font> font_;
  Vec2 screen_{1280.f, 720.f};
  UiOrientation orientation_ = UiOrientation::Landscape;
  std::vector<Canvas*> canvases_;  // registration order
  std::vector<Canvas*> order_;     // shown ones, by sortOrder
  std::vector<Drawn> drawn_;       // this layout's graphics in draw order
  std::vector<Pressable> pressables_;
  std::vector<NavigationHandler*> navHandlers_;  // this layout's, in hierarchy order
  Pointer pointers_[kMaxPointers];
  Ref<Button> selected_;
  UiDrawList drawList_;
  UiDrawWriter writer_;
  // Keeps every picture of the draw list alive until the next build.
  std::vector<std::shared_ptr<const UiImage>> frameImages_;
};

}  // namespace pursuit
