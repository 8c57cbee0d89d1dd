/*
 * Builds the score screen twice, once per orientation, each canvas with its own viewer, texts and
 * buttons. The viewer is added first, and the stage index and text pointers are then stored in it.
 * Both buttons act on the viewer of their own canvas.
 */
#include "content/table_scene.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/table_viewer.h"
#include "progress/general_manager.h"

namespace pursuit::content {

void BuildTableScene(World& world) {
  BackdropCamera(world, {0.05f, 0.05f, 0.09f, 1.f});

  for (bool portrait : {false, true}) {
    GameObject& root = ScreenCanvas(world, portrait ? "TablePortrait" : "TableLandscape", portrait);
    MakePanel(root, "Backdrop", palette::kBackdrop);
    auto& viewer = root.AddComponent<TableViewer>();
    // The stage the player was looking at.
    if (const GeneralManager* general = GeneralManager::Instance()) {
      // Without a manager the viewer keeps its own default index.
      viewer.mapIndex = general->getCurrentStageIndex();
    }
    viewer.title = &MakeText(root, "Title", {0.5f, 1.f}, {0, -70}, {800, 90}, "", 72.f,
                             HAlign::Center, palette::kAccent);
    // Narrow number columns either side of the car names.
    const float width = portrait ? 700.f : 1160.f;
    // Shares of the table width, adding up to 1. In landscape column 0 is 0.07 * 1160 = 81.2 wide
    // and centred at -580 + 40.6 = -539.4. There must be a share for each viewer column.
    const float widths[] = {0.07f, 0.27f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.16f};
    const float fontSize = portrait ? 24.f : 30.f;
    float x = -width * 0.5f;
    for (size_t i = 0; i < viewer.columns.size(); ++i) {
      const float w = widths[i] * width;
      Text& column =
          MakeText(root, "Column" + std::to_string(i), {0.5f, 1.f},
                   {x + w * 0.5f, portrait ? -220.f : -180.f}, {w, portrait ? 860.f : 420.f}, "",
                   fontSize, i == 1 ? HAlign::Left : HAlign::Center);
      column.vAlign = VAlign::Top;
      column.wrap = false;
      viewer.columns[i] = &column;
      x += w;
    }
    // The callbacks copy this pointer, so the viewer has to live as long as the buttons can be
    // pressed.
    TableViewer* target = &viewer;
    const Vec2 button = portrait ? Vec2{300, 90} : Vec2{300, 76};
    const float y = portrait ? 120.f : 60.f;
    MakeButton(root, "NextMap", {0.5f, 0.f}, {portrait ? -170.f : -180.f, y}, button, "NEXT STAGE",
               [target] { target->NextMap(); });
    MakeButton(
        root, "Back", {0.5f, 0.f}, {portrait ? 170.f : 180.f, y}, button, "BACK",
        [target] { target->GoBack(); }, palette::kButtonDark, palette::kText);
  }
}

}  // namespace pursuit::content
