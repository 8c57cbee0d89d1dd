#pragma once
// Shared by the car model builders: boxes collected in car space for one part of
// a car (lit ones in the car's textured material, glowing ones in the lamp
// material), and the heights and extents the body shapes give.
#include <vector>

#include "content/cars/car_model_data.h"
#include "engine/render/box_mesh_builder.h"

namespace pursuit::content {

class CarBoxes {
 public:
  // Boxes are given in car space and stored relative to `origin`, where the
  // part's object will stand.
  CarBoxes(const CarModelRow& row, Vec3 origin = kVecZero) : row_(row), origin_(origin) {}

  // Each box added while set gets a twin mirrored across x = 0 (car space).
  bool mirror = false;

  void Box(Vec3 center, Vec3 size, Tone tone, Color custom = kWhite, Quat rotation = kQuatIdentity);
  void Glow(Vec3 center, Vec3 size, Color color, Quat rotation = kQuatIdentity);
  // A box in the part's own tone, glowing when the part does.
  void Add(const CarPart& part, Vec3 center, Vec3 size, Quat rotation = kQuatIdentity);

  const BoxMeshBuilder& lit() const { return lit_; }
  const BoxMeshBuilder& glow() const { return glow_; }
  size_t boxCount() const { return lit_.boxCount() + glow_.boxCount(); }
  const CarModelRow& row() const { return row_; }
  Vec3 origin() const { return origin_; }

 private:
  void Put(BoxMeshBuilder& into, Vec3 center, Vec3 size, Quat rotation, Color color, Vec2 uv);

  const CarModelRow& row_;
  Vec3 origin_;
  BoxMeshBuilder lit_, glow_;
};

// The colour a part's boxes show (its tone, or its own colour).
Color PartColor(const CarModelRow& row, const CarPart& part);

// Height of the top of the lower body at z (car space).
float TopAt(const CarModelRow& row, float z);
// Width of the lower body at its front (front = true) or rear end.
float EndWidth(const CarModelRow& row, bool front);
// The top faces of the lower body, front to back, for decals laid over it.
struct TopSegment {
  float z0, z1, width, top;
};
std::vector<TopSegment> TopSegments(const CarModelRow& row);
// The cabin's roof panel (for stripes over the roof); width 0 when it has none.
TopSegment RoofPanel(const CarModelRow& row);
// Height of the body top under the cabin, and the cabin's top.
float CabinBase(const CarModelRow& row);
float CabinTop(const CarModelRow& row);
Vec3 AnchorPoint(const CarModelRow& row, Anchor anchor);

// Boxes of the body, cabin, lamps and one wheel, built from the row.
void AddBodyBoxes(CarBoxes& out);
void AddCabinBoxes(CarBoxes& out);
void AddLampBoxes(CarBoxes& out);
void AddWheelBoxes(CarBoxes& out, float radius, float width);
void AddTrackBoxes(CarBoxes& out, float radius, float width, float length);
// The boxes of one special part (origin: the part's own place).
void AddPartBoxes(CarBoxes& out, const CarPart& part);
// Where a part's object stands (car space).
Vec3 PartOrigin(const CarModelRow& row, const CarPart& part);
const char* PartKindName(PartKind kind);

}  // namespace pursuit::content
