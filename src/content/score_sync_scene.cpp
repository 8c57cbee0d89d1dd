/*
 * Builds the score screen twice, once as a landscape and once as a portrait canvas, over one
 * shared backdrop camera. Each canvas carries its own ScoreLoader, which is handed pointers to
 * that canvas's text fields. The stage names are filled in here, while the other texts start
 * empty. The buttons only forward clicks to the loader of their own canvas.
 */
#include "content/score_sync_scene.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_objects.h"
#include "progress/score_manager.h"
#include "services/score_loader.h"

namespace pursuit::content {

void BuildScoreSyncScene(World& world) {
  BackdropCamera(world, {0.05f, 0.05f, 0.09f, 1.f});
  for (bool portrait : {false, true}) {
    GameObject& root = ScreenCanvas(world, portrait ? "SyncPortrait" : "SyncLandscape", portrait);
    MakePanel(root, "Backdrop", palette::kBackdrop);
    auto& loader = root.AddComponent<ScoreLoader>();
    const Vec2 top{0.5f, 1.f};
    MakeText(root, "Heading", top, {0, -60}, {800, 80}, "SCORE SYNC", 60.f, HAlign::Center,
             palette::kAccent);
    loader.syncPhase = &MakeText(root, "Phase", top, {0, -130}, {680, 40}, "", 28.f);
    loader.syncData = &MakeText(root, "Data", top, {0, -175}, {680, 40}, "", 26.f);
    // Stage names, then the local highscores, the board's formatted times and the
    // board's times as numbers, one stage a line.
    std::string names;
    for (int i = 0; i < 8; ++i) names += ScoreManager::getLevelName(i) + "\n";
    const float y = portrait ? -460.f : -400.f;
    const float width = portrait ? 170.f : 260.f;
    const Vec2 size{width, 340};
    // Columns are centred half a width either side of the middle, then one and a half: at 260
    // wide, x is -390, -130, 130 and 390.
    auto column = [&](const char* name, float x, const std::string& text) -> Text& {
      Text& t = MakeText(root, name, top, {x, y}, size, text, portrait ? 22.f : 26.f);
      t.vAlign = VAlign::Top;
      // Rows match across columns only by line count, so a wrapped name would shift every stage
      // below it.
      t.wrap = false;
      return t;
    };
    column("Stages", -1.5f * width, names);
    loader.localValues = &column("Local", -0.5f * width, "");
    loader.lbValues = &column("Board", 0.5f * width, "");
    loader.lbUnformattedValues = &column("BoardRaw", 1.5f * width, "");
    // The click handlers outlive this loop pass, so they copy a pointer instead of capturing the
    // local reference.
    ScoreLoader* target = &loader;
    const Vec2 bottom{0.5f, 0.f};
    const Vec2 b = portrait ? Vec2{300, 84} : Vec2{260, 64};
    const float by = portrait ? 240.f : 60.f;
    const float dx = portrait ? 160.f : 280.f;
    // Landscape puts the four buttons in one row at x -420, -140, 140 and 420; portrait makes two
    // rows of two at x -160 and 160.
    MakeButton(root, "Sync", bottom, {portrait ? -dx : -1.5f * dx, by}, b, "DOWNLOAD", [target] {
      target->StartSync();
    }).focusFirst = true;
    MakeButton(
        root, "LoginVanha", bottom, {portrait ? dx : -0.5f * dx, by}, b, "SIGN IN",
        [target] { target->LoginVanha(); }, palette::kButtonDark, palette::kText);
    MakeButton(
        root, "LoginUusi", bottom, {portrait ? -dx : 0.5f * dx, portrait ? by - 100.f : by}, b,
        "SIGN IN, NO SAVES", [target] { target->LoginUusi(); }, palette::kButtonDark,
        palette::kText);
    MakeButton(
        root, "Exit", bottom, {portrait ? dx : 1.5f * dx, portrait ? by - 100.f : by}, b, "BACK",
        [target] { target->Exit(); }, palette::kButtonDark, palette::kText);
  }
}

}  // namespace pursuit::content
