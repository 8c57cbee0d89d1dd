/*
 * Gives each model its grid cell every frame, taking the orientation from the screen, so a rotated
 * screen or changed padding shows on the next update. With no current screen the landscape layout
 * is used.
 */
#include "game/collection_grid.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "game/trophy_room_mesh.h"

namespace pursuit {

bool CollectionGrid::Place(int index, bool portrait, Vec2& yz) const {
  // Refusing empty grids here also keeps `across` from being zero in the divisions below.
  if (index < 0 || rows <= 0 || columns <= 0 || index >= rows * columns) return false;
  // The outer loop runs down the screen, the inner one across it.
  const int across = portrait ? rows : columns;
  const int down = portrait ? columns : rows;
  const float hMarginNow = portrait ? portraitHMargin : hMargin;
  const float wMarginNow = portrait ? portraitWMargin : wMargin;
  const int line = down - index / across;  // from `down` to 1
  const int place = index % across;
  yz.x =
      static_cast<float>(line) * hPadding - (hPadding * static_cast<float>(down / 2) - hMarginNow);
  yz.y = static_cast<float>(place) * wPadding -
         (wPadding * static_cast<float>(across / 2) - wMarginNow);
  return true;
}

void CollectionGrid::Layout(bool portrait) {
  for (size_t i = 0; i < meshes.size(); ++i) {
    GameObject* go = meshes[i].get();
    Vec2 yz;
    if (!go || !Place(static_cast<int>(i), portrait, yz)) continue;
    if (const auto* model = go->GetComponent<TrophyRoomMesh>();
        model && (model->isBusy() || model->isInFront()))
      continue;
    go->transform.SetLocalPosition({0.f, yz.x, yz.y});
    char name[12];
    std::snprintf(name, sizeof name, "%02d", static_cast<int>(i) + 1);
    // Layout runs every frame, so the name is assigned only when it differs.
    if (go->name != name) go->name = name;
  }
}

void CollectionGrid::Update() {
  const Screen* screen = Screen::current();
  Layout(screen && screen->portrait());
}

void CollectionGrid::RemapRefs(RefRemap& remap) {
  for (ObjectRef& m : meshes) remap(m);
}

}  // namespace pursuit
