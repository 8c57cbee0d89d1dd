/*
 * Builds the overlay of the games screens: a root that starts inactive and carries GamesScreens,
 * with a landscape and a portrait canvas under it. One routine lays out both from different
 * numbers and stores pointers to the widgets in the view, so that titles, status and rows, which
 * start empty, can be filled through them. Presses go the other way: a button's callback looks up
 * GamesScreens and calls the matching method.
 */
#include "content/games_screens_ui.h"

#include "audio/sound_manager.h"
#include "content/ui_kit.h"
#include "engine/ui/ui_objects.h"

namespace pursuit::content {

namespace {

// Above every canvas of the game.
constexpr int kOverlayOrder = 100;

// Wraps a screen action as a button callback. Both singletons are looked up at each press instead
// of being captured, so the callback holds no pointer to them; without a GamesScreens the press
// does nothing beyond the click.
template <typename Fn>
std::function<void()> OnScreens(Fn fn) {
  return [fn] {
    if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
    if (GamesScreens* screens = GamesScreens::Instance()) fn(*screens);
  };
}

void BuildView(GamesScreens::View& v, GameObject& root, bool portrait) {
  World& world = root.world();
  RectTransform& rect = CreateUiObject(world, portrait ? "GamesPortrait" : "GamesLandscape", root);
  Canvas& canvas = rect.gameObject().AddComponent<Canvas>();
  canvas.orientation = portrait ? CanvasOrientation::Portrait : CanvasOrientation::Landscape;
  canvas.referenceResolution = portrait ? Vec2{720, 1280} : Vec2{1280, 720};
  canvas.sortOrder = kOverlayOrder;
  v.canvas = &canvas;
  GameObject& page =
      MakePanel(rect.gameObject(), "Backdrop", {0.03f, 0.04f, 0.08f, 0.96f}).gameObject();
  const Vec2 top{0.5f, 1.f};
  v.title = &MakeText(page, "Title", top, {0, portrait ? -90.f : -55.f}, {680, 80}, "", 60.f,
                      HAlign::Center, palette::kAccent);
  v.status = &MakeText(page, "Status", top, {0, portrait ? -160.f : -110.f}, {680, 40}, "", 26.f);
  const float width = portrait ? 680.f : 1040.f;
  const float height = portrait ? 64.f : 40.f;
  const float step = portrait ? 74.f : 44.f;
  const float first = portrait ? -240.f : -160.f;
  const float font = portrait ? 26.f : 24.f;
  // Rows stack downward from `first`: in portrait row 0 sits at y -240 and row 1 at -314, and a
  // height of 64 at a step of 74 leaves a gap of 10. The callback captures i by value, so each row
  // reports its own index.
  for (int i = 0; i < GamesScreens::kRows; ++i) {
    const Vec2 size{width, height};
    Button& row = MakeButton(
        page, "Row" + std::to_string(i), top, {0, first - step * static_cast<float>(i)}, size, "",
        OnScreens([i](GamesScreens& s) { s.PressRow(i); }), palette::kButtonDark, palette::kText);
    // The builder's own label is replaced by three columns.
    for (GameObject* child : row.gameObject().children()) world.Destroy(child);
    // The shares add up to 1, and the pad keeps the outer columns off the row's ends. In portrait
    // the centres come to -165.6, 81.6 and 247.2 with text widths of 294.8, 199.6 and 131.6, so
    // neighbours meet at -18.2 and 181.4 without overlapping.
    const float pad = 18.f;
    const float colWidths[] = {width * 0.46f, width * 0.32f, width * 0.22f};
    const float colX[] = {-width * 0.5f + pad + colWidths[0] * 0.5f,
                          -width * 0.5f + colWidths[0] + colWidths[1] * 0.5f,
                          width * 0.5f - pad - colWidths[2] * 0.5f};
    const HAlign aligns[] = {HAlign::Left, HAlign::Left, HAlign::Right};
    for (size_t c = 0; c < 3; ++c) {
      Text& t = MakeText(row.gameObject(), "Col" + std::to_string(c), {0.5f, 0.5f}, {colX[c], 0},
                         {colWidths[c] - pad, height}, "", font, aligns[c]);
      t.bestFit = true;
      t.minSize = 12.f;
      t.maxSize = font;
      t.wrap = false;
      v.rowLabels[static_cast<size_t>(i)][c] = &t;
    }
    v.rows[static_cast<size_t>(i)] = &row;
    v.rowBacks[static_cast<size_t>(i)] = row.gameObject().GetComponent<Image>();
  }
  // The page buttons along the bottom.
  const Vec2 bottom{0.5f, 0.f};
  const Vec2 b = portrait ? Vec2{165, 84} : Vec2{240, 60};
  const float y = portrait ? 110.f : 42.f;
  const float dx = portrait ? 172.f : 256.f;
  // The caption is looked for on the button's first child, so the result is null for a button
  // without children.
  auto label = [](Button& button) {
    const auto& kids = button.gameObject().children();
    return kids.empty() ? nullptr : kids[0]->GetComponent<Text>();
  };
  Button& prev = MakeButton(page, "Prev", bottom, {-1.5f * dx, y}, b, "PREV",
                            OnScreens([](GamesScreens& s) { s.Prev(); }), palette::kButtonDark,
                            palette::kText);
  Button& next = MakeButton(page, "Next", bottom, {-0.5f * dx, y}, b, "NEXT",
                            OnScreens([](GamesScreens& s) { s.Next(); }), palette::kButtonDark,
                            palette::kText);
  Button& extra = MakeButton(page, "Extra", bottom, {0.5f * dx, y}, b, "",
                             OnScreens([](GamesScreens& s) { s.Extra(); }), palette::kButtonDark,
                             palette::kText);
  Button& back = MakeButton(page, "Back", bottom, {1.5f * dx, y}, b, "BACK",
                            OnScreens([](GamesScreens& s) { s.Back(); }));
  back.focusFirst = true;
  v.prev = &prev;
  v.next = &next;
  v.extra = &extra;
  v.back = &back;
  v.prevLabel = label(prev);
  v.nextLabel = label(next);
  v.extraLabel = label(extra);
}

}  // namespace

// Each call makes another root with its own two views, so keep the returned reference. views[0] is
// the landscape one, views[1] the portrait one.
GamesScreens& BuildGamesScreens(World& world) {
  GameObject& root = world.CreateObject("GamesScreens");
  auto& screens = root.AddComponent<GamesScreens>();
  BuildView(screens.views[0], root, false);
  BuildView(screens.views[1], root, true);
  root.SetActive(false);
  return screens;
}

}  // namespace pursuit::content
