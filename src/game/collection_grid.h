#pragma once
// Lays the trophy room's models out in rows and columns on the plane x = 0 of
// its object, top row first: `rows` rows of `columns` in landscape, and the
// same models turned the other way (`columns` rows of `rows`) in portrait.
// Each model is named after its place, "01", "02", ...; models past the grid,
// and a model that is moving or in front, are left where they are.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class CollectionGrid : public Cloneable<CollectionGrid> {
 public:
  std::vector<ObjectRef> meshes;
  int rows = 4, columns = 8;
  float wPadding = 10.f, hPadding = 10.f;
  float wMargin = 7.f, hMargin = 3.f;
  // The margins of the portrait layout, which has its rows and columns swapped.
  float portraitWMargin = 7.f, portraitHMargin = 3.f;

  // Where the model at `index` goes (y, z) in that orientation; false past the grid.
  bool Place(int index, bool portrait, Vec2& yz) const;
  void Layout(bool portrait);
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
