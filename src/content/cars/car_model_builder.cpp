/*
 * Builds the template of one car from its model row. Each group of boxes passes through MakePart,
 * which turns it into objects with meshes and records them in the CarModelInfo on the root. Cabin,
 * lamps and special parts hang under the body, while wheels or tracks hang on the root beside it.
 * One car material and one lamp material are shared by all of the car's renderers. The bounds of
 * body and cabin are gathered on the way and become the collider at the end.
 */
#include "content/cars/car_model_builder.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/cars/car_boxes.h"
#include "content/cars/car_model_info.h"
#include "content/cars/car_texture.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit::content {
namespace {

// Holds references to the world, the row and the root's info, so it must not outlive the
// BuildCarModel call that fills it.
struct Build {
  World& world;
  const CarModelRow& row;
  CarModelInfo& info;
  MaterialPtr carMat;
  MaterialPtr lampMat;
};

// One object for the lit boxes and, when there are any, one for the glowing ones.
GameObject* MakePart(Build& b, const std::string& name, GameObject& parent, Vec3 position,
                     const CarBoxes& boxes, bool shadows = false) {
  // The result is the lit object if there is one, else the glowing one, and null when there were
  // no boxes; callers with optional parts must check it.
  GameObject* made = nullptr;
  if (boxes.lit().boxCount() > 0) {
    GameObject& go = b.world.CreateObject(name, &parent);
    go.transform.SetLocalPosition(position);
    auto& mr = go.AddComponent<MeshRenderer>(boxes.lit().Build(name), b.carMat);
    mr.castShadows = shadows;
    b.info.renderers.emplace_back(&mr);
    made = &go;
  }
  if (boxes.glow().boxCount() > 0) {
    GameObject& go =
        b.world.CreateObject(made ? name + "Glow" : name, made ? made : &parent);
    // A glow object under a lit one inherits its place; setting the position again would apply the
    // offset twice.
    if (!made) go.transform.SetLocalPosition(position);
    auto& mr = go.AddComponent<MeshRenderer>(boxes.glow().Build(name + "Glow"), b.lampMat);
    mr.castShadows = false;
    b.info.renderers.emplace_back(&mr);
    b.info.lights.emplace_back(&go);
    if (!made) made = &go;
  }
  return made;
}

struct WheelSpot {
  const char* name;
  Vec3 position;
  bool front;
};

std::vector<WheelSpot> WheelSpots(const CarModelRow& row) {
  const CarWheels& w = row.wheels;
  // Measures of zero or less are derived from the body: a car 4 long gets a wheelbase of 2.48,
  // with axles at z 1.24 and -1.24.
  const float base = w.wheelBase > 0.f ? w.wheelBase : row.dims.length * 0.62f;
  // The wheels stick out a little: a body 1.8 wide with wheels 0.3 wide puts their centres at
  // 0.825, so they reach 0.075 past the side.
  const float track = w.track > 0.f ? w.track : row.dims.width * 0.5f - w.width * 0.25f;
  const float frontTrack = w.frontTrack > 0.f ? w.frontTrack : track;
  const float zf = base * 0.5f, zr = -base * 0.5f;
  const float rf = w.frontRadius, rr = w.rearRadius;
  switch (w.layout) {
    case WheelLayout::Four:
      // The axle height equals the wheel's radius, so wheels of either size touch the ground at y
      // 0.
      return {{"Wheel_FL", {-frontTrack, rf, zf}, true},
              {"Wheel_FR", {frontTrack, rf, zf}, true},
              {"Wheel_RL", {-track, rr, zr}, false},
              {"Wheel_RR", {track, rr, zr}, false}};
    case WheelLayout::Six: {
      // The two rear axles lie 1.15 radii before and behind the usual rear position. With a radius
      // of 0.4 they are 0.92 apart, which leaves 0.12 between the tyres.
      const float gap = rr * 1.15f;
      return {{"Wheel_FL", {-frontTrack, rf, zf}, true},
              {"Wheel_FR", {frontTrack, rf, zf}, true},
              {"Wheel_ML", {-track, rr, zr + gap}, false},
              {"Wheel_MR", {track, rr, zr + gap}, false},
              {"Wheel_RL", {-track, rr, zr - gap}, false},
              {"Wheel_RR", {track, rr, zr - gap}, false}};
    }
    case WheelLayout::Three:
      return {{"Wheel_F", {0.f, rf, zf}, true},
              {"Wheel_RL", {-track, rr, zr}, false},
              {"Wheel_RR", {track, rr, zr}, false}};
    case WheelLayout::Tracks:
    case WheelLayout::Hover:
      break;
  }
  return {};
}

void AddWheels(Build& b, GameObject& root) {
  const CarModelRow& row = b.row;
  const CarWheels& w = row.wheels;
  if (w.layout == WheelLayout::Hover) {
    // A hovering car gets no wheel objects, and its wheel lists stay empty.
    b.info.hovers = true;
    return;
  }
  if (w.layout == WheelLayout::Tracks) {
    const float track = w.track > 0.f ? w.track : row.dims.width * 0.5f;
    const float length = w.wheelBase > 0.f ? w.wheelBase : row.dims.length * 0.9f;
    CarBoxes boxes(row);
    AddTrackBoxes(boxes, w.rearRadius, w.width, length);
    // Both sides share this mesh. Tracks are recorded as renderers only, so the wheel lists stay
    // empty for them too.
    const MeshPtr mesh = boxes.lit().Build(std::string(row.name) + "_Track");
    for (int side = 0; side < 2; ++side) {
      const char* name = side == 0 ? "Track_L" : "Track_R";
      GameObject& go = b.world.CreateObject(name, &root);
      go.transform.SetLocalPosition({side == 0 ? -track : track, w.rearRadius, 0.f});
      auto& mr = go.AddComponent<MeshRenderer>(mesh, b.carMat);
      mr.castShadows = false;
      b.info.renderers.emplace_back(&mr);
    }
    return;
  }
  // One mesh per wheel size: the four wheels of a car are one instanced draw.
  const float frontWidth = w.frontRadius < w.rearRadius * 0.7f ? w.width * 0.65f : w.width;
  CarBoxes frontBoxes(row), rearBoxes(row);
  AddWheelBoxes(frontBoxes, w.frontRadius, frontWidth);
  AddWheelBoxes(rearBoxes, w.rearRadius, w.width);
  // The mesh can be shared only if radius and width both agree. Front wheels below 0.7 of the rear
  // radius are also narrower: 0.2 against 0.4 turns a width of 0.3 into 0.195.
  const bool same = w.frontRadius == w.rearRadius && frontWidth == w.width;
  const MeshPtr rearMesh = rearBoxes.lit().Build(std::string(row.name) + "_Wheel");
  const MeshPtr frontMesh =
      same ? rearMesh : frontBoxes.lit().Build(std::string(row.name) + "_FrontWheel");
  for (const WheelSpot& spot : WheelSpots(row)) {
    GameObject& go = b.world.CreateObject(spot.name, &root);
    go.transform.SetLocalPosition(spot.position);
    auto& mr = go.AddComponent<MeshRenderer>(spot.front ? frontMesh : rearMesh, b.carMat);
    mr.castShadows = false;
    b.info.renderers.emplace_back(&mr);
    b.info.wheels.emplace_back(&go);
    if (spot.front) b.info.frontWheels.emplace_back(&go);
    // Wheels, positions and radii are filled together, so one index fits all three; the list of
    // front wheels is a subset with its own numbering.
    b.info.wheelPositions.push_back(spot.position);
    b.info.wheelRadii.push_back(spot.front ? w.frontRadius : w.rearRadius);
  }
}

// The collider: from the ground to the cabin top, over the body's and cabin's
// footprint.
void SetCollider(CarModelInfo& info, const CarModelRow& row, const Bounds& bodyAndCabin) {
  // Only body and cabin count, so wheels, lamps and special parts such as a spoiler do not enlarge
  // the collider.
  const float top = std::max(bodyAndCabin.max.y, CabinTop(row));
  const Vec3 min{bodyAndCabin.min.x, 0.f, bodyAndCabin.min.z};
  const Vec3 max{bodyAndCabin.max.x, top, bodyAndCabin.max.z};
  info.colliderCenter = (min + max) * 0.5f;
  info.colliderSize = max - min;
}

// A new kind of part stays fixed until it is listed here.
bool CanComeLoose(PartKind kind) {
  switch (kind) {
    case PartKind::Spoiler:
    case PartKind::RoofSign:
    case PartKind::Ladder:
    case PartKind::BullBar:
    case PartKind::RoofRack:
    case PartKind::SpareTire:
    case PartKind::Propeller:
    case PartKind::Dish:
    case PartKind::Tree:
      return true;
    default:
      return false;
  }
}

}  // namespace

GameObject& BuildCarModel(World& world, int carIndex) {
  // An index out of range falls back to the first car, and the info records the corrected index,
  // not the requested one.
  if (carIndex < 0 || carIndex >= kCarModelCount) carIndex = 0;
  const CarModelRow& row = CarModelData(carIndex);
  GameObject& root = world.CreateTemplate(std::string(row.name));
  auto& info = root.AddComponent<CarModelInfo>();
  info.carIndex = carIndex;

  auto carMat = std::make_shared<Material>();
  carMat->name = "CarMat_" + std::string(row.name);
  carMat->mainTexture = MakeCarTexture(row);
  auto lampMat = std::make_shared<Material>();
  lampMat->name = "CarLamps_" + std::string(row.name);
  lampMat->unlit = true;
  info.carMaterial = carMat;
  Build b{world, row, info, carMat, lampMat};

  // The body comes first: the game takes the paint texture from the first child.
  CarBoxes bodyBoxes(row);
  AddBodyBoxes(bodyBoxes);
  // The result is dereferenced unchecked, so each body shape has to add at least one lit box.
  GameObject& body = *MakePart(b, "Body", root, kVecZero, bodyBoxes, true);
  info.body = &body;
  Bounds footprint = body.GetComponent<MeshRenderer>()->mesh->bounds();

  CarBoxes cabinBoxes(row);
  AddCabinBoxes(cabinBoxes);
  if (cabinBoxes.boxCount() > 0) {
    // The cabin sits at the body's origin, and the body at the root's, so the bounds of both
    // meshes are in car space and can be merged directly.
    GameObject* cabinObject = MakePart(b, "Cabin", body, kVecZero, cabinBoxes);
    const Bounds cabin = cabinObject->GetComponent<MeshRenderer>()->mesh->bounds();
    footprint.min = glm::min(footprint.min, cabin.min);
    footprint.max = glm::max(footprint.max, cabin.max);
  }
  CarBoxes lampBoxes(row);
  AddLampBoxes(lampBoxes);
  MakePart(b, "Lights", body, kVecZero, lampBoxes);

  bool haveSiren = false, haveLoose = false;
  for (const CarPart& part : row.parts) {
    if (part.kind == PartKind::None) continue;
    Vec3 origin = PartOrigin(row, part);
    // A mirrored part keeps both twins in one object, so that object has to stand on the car's
    // middle line. This must happen before the boxes are collected, as they are stored relative to
    // the origin.
    if (part.mirror) origin.x = 0.f;
    CarBoxes boxes(row, origin);
    AddPartBoxes(boxes, part);
    const std::string name = part.name.empty() ? PartKindName(part.kind) : std::string(part.name);
    GameObject* made = MakePart(b, name, body, origin, boxes);
    if (!made) continue;
    // The first light bar in the row becomes the siren; further ones are built but not recorded as
    // such. The loose part is chosen the same way.
    if (part.kind == PartKind::LightBar && !haveSiren) {
      info.siren = made;
      haveSiren = true;
    }
    if (!haveLoose && CanComeLoose(part.kind)) {
      info.loosePart = made;
      haveLoose = true;
    }
  }
  // Wheels are added to the root after the body, which keeps the body its first child.
  AddWheels(b, root);
  SetCollider(info, row, footprint);
  return root;
}

}  // namespace pursuit::content
