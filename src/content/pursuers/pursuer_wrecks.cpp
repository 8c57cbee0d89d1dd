/*
 * Turns a pursuer kind into three wrecks: burnt out, flipped on its roof and frozen. Each look
 * starts from the box list the live body is made of, in its own palette, then bends it by
 * squashing, turning and adding loose parts, and only afterwards bakes it into meshes. The order
 * matters: boxes are squashed while still upright, tilted next, and set on the ground last. The
 * meshes are then wrapped into templates with a rigid body, one box collider and a limited life,
 * sharing one set of materials. Embers and ice are separate meshes hung under their wreck as
 * children.
 */
#include "content/pursuers/pursuer_wrecks.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "content/pursuers/pursuer_models.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/destroy_delay_cs.h"
#include "world/spawn_on_disable.h"

namespace pursuit::content {

namespace {

using Boxes = std::vector<BoxPart>;

constexpr Color kSoot{0.07f, 0.065f, 0.06f};
constexpr Color kRust{0.34f, 0.16f, 0.07f};
constexpr Color kAsh{0.36f, 0.34f, 0.31f};
constexpr Color kHole{0.02f, 0.02f, 0.025f};
constexpr Color kDirt{0.07f, 0.06f, 0.05f};
constexpr Color kUnderside{0.14f, 0.14f, 0.15f};
constexpr Color kPipe{0.32f, 0.29f, 0.26f};
constexpr Color kEmberA{1.f, 0.45f, 0.08f};
constexpr Color kEmberB{0.95f, 0.18f, 0.04f};
constexpr Color kIceWhite{0.86f, 0.94f, 1.f};
constexpr Color kIceBlue{0.55f, 0.78f, 0.96f};
constexpr Color kSnow{0.96f, 0.98f, 1.f};
// Wrecks are lighter than the cars they were, so a ramming car shoves them aside.
constexpr float kWreckMassShare = 0.7f;

// The axis must have unit length, as glm::angleAxis does not normalise it.
Quat Turn(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

BoxPart Box(Vec3 center, Vec3 size, Color color, Quat rotation = kQuatIdentity) {
  BoxPart b;
  b.center = center;
  b.size = size;
  b.color = color;
  b.rotation = rotation;
  return b;
}

// Heights are scaled about the ground; only for boxes whose axes stay upright
// or upside down, which is every box a body is made of.
void Squash(Boxes& boxes, float k) {
  // Centre and height shrink together, so y = 0 stays put: at k = 0.5 a box from 0.2 to 1.0
  // (centre 0.6, height 0.8) ends up from 0.1 to 0.5.
  for (BoxPart& b : boxes) {
    b.center.y *= k;
    b.size.y *= k;
  }
}

void Rotate(Boxes& boxes, Quat q, Vec3 pivot) {
  for (BoxPart& b : boxes) {
    // The centre swings round the pivot and the box turns by the same amount. q goes on the left
    // because it acts in the pursuer's axes, after the turn the box already has.
    b.center = pivot + q * (b.center - pivot);
    b.rotation = q * b.rotation;
  }
}

void Move(Boxes& boxes, Vec3 by) {
  for (BoxPart& b : boxes) b.center += by;
}

Bounds Extent(const Boxes& boxes) {
  // Starts inside out, so that the first corner sets both ends. An empty list comes back inside
  // out, so callers pass at least one box.
  Bounds out{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  for (const BoxPart& b : boxes) {
    const Vec3 e = glm::abs(b.size) * 0.5f;
    // The bits of i pick the signs of a corner: i = 5 gives +x, -y, +z. Turning all eight corners
    // keeps the bounds right for tilted boxes too.
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
      out.Encapsulate(b.center + b.rotation * corner);
    }
  }
  return out;
}

// The top of the highest upright box.
float Top(const Boxes& boxes) {
  // Box rotation is ignored, so this has to be asked before the body is tilted. An empty list
  // gives 0.
  float top = 0.f;
  for (const BoxPart& b : boxes) top = std::max(top, b.center.y + std::abs(b.size.y) * 0.5f);
  return top;
}

MeshPtr Build(const Boxes& boxes, const std::string& name) {
  BoxMeshBuilder builder;
  for (const BoxPart& b : boxes) builder.AddBox(b);
  return builder.Build(name);
}

bool HasBonnet(const PursuerKind& k) {
  // Tanks and hover cars have none. In the burnt wreck this also decides whether there is a
  // hanging door.
  return k.shape == PursuerShape::Sedan || k.shape == PursuerShape::Van ||
         k.shape == PursuerShape::Truck;
}

// The lowest corner of the body rests on the ground (the crust and embers move with it).
void Settle(Boxes& body, Boxes& extra) {
  // Measured on the body alone, yet both lists move by the same amount, which keeps the extra
  // boxes in place on the body. An empty extra list is fine.
  const float lowest = Extent(body).min.y;
  Move(body, {0.f, -lowest, 0.f});
  Move(extra, {0.f, -lowest, 0.f});
}

// Burnt out: charred paint, window holes, flat tyres, the bonnet sprung, a door
// hanging, the light bar knocked crooked and its other half on the road.
void Burnt(const PursuerKind& k, Boxes& body, Boxes& embers) {
  const Vec3 s = k.size;
  const BodyPalette charred{kSoot + k.paint * 0.1f, Color::Lerp(kRust, k.second * 0.3f, 0.25f),
                            kHole, {0.05f, 0.05f, 0.05f}};
  // Replaces whatever the list held. The dark outline of the live pursuer is not among these
  // boxes, so wrecks have none.
  body = PursuerBodyBoxes(k, charred);
  // Must come before the loose parts below: they are turned, and Squash only suits upright boxes.
  // Their heights are therefore given for the squashed body, whose roof for a 1.3 high patrol car
  // is at 0.65.
  Squash(body, 0.5f);
  const float top = Top(body);
  body.push_back(Box({-0.15f * s.x, top + 0.01f, -0.12f * s.z}, {0.34f * s.x, 0.04f, 0.2f * s.z},
                     kAsh, Turn(18.f, kVecUp)));
  body.push_back(Box({0.2f * s.x, top + 0.01f, 0.1f * s.z}, {0.3f * s.x, 0.04f, 0.16f * s.z}, kRust,
                     Turn(-14.f, kVecUp)));
  if (HasBonnet(k)) {
    // Just over the squashed bonnet: the patrol car's lies at about 0.39 and this gives 0.40; the
    // van's nose lies at 0.64 and this gives 0.70.
    const float bonnetY = k.shape == PursuerShape::Sedan ? top * 0.62f : top * 0.7f;
    body.push_back(Box({0.f, bonnetY + 0.08f, 0.37f * s.z}, {0.86f * s.x, 0.06f, 0.2f * s.z},
                       charred.paint, Turn(-15.f, kVecRight)));
    body.push_back(Box({s.x * 0.5f + 0.28f, 0.32f, 0.04f * s.z}, {0.06f, 0.4f, 0.26f * s.z},
                       charred.second, Turn(38.f, kVecUp)));
  } else if (k.shape == PursuerShape::Tank) {
    // The barrel came off and lies beside the hull.
    body.push_back(Box({0.56f * s.x, 0.12f, 0.22f * s.z}, {0.22f, 0.22f, 0.45f * s.z}, charred.second,
                       Turn(28.f, kVecUp)));
  }
  if (k.lamps == PursuerLamps::LightBar) {
    // Only x and z of the bar are used; its height belongs to the unsquashed roof, so the lamp
    // left on the car is placed from top instead.
    const Vec3 bar = PursuerLightBarCentre(k);
    body.push_back(Box({bar.x - 0.12f * s.x, top + 0.07f, bar.z}, {0.34f * s.x, 0.12f, 0.3f},
                       k.lampA * 0.35f + kSoot, Turn(18.f, kVecUp) * Turn(12.f, kVecForward)));
    body.push_back(Box({-(s.x * 0.5f + 0.4f), 0.07f, bar.z - 0.5f}, {0.34f * s.x, 0.14f, 0.3f},
                       k.lampB * 0.4f + kSoot, Turn(52.f, kVecUp)));
  }
  // Embers smoulder on the roof and the bonnet.
  const std::array<Vec3, 4> spots{{{-0.24f, 0.f, 0.22f}, {0.2f, 0.f, -0.06f},
                                   {0.04f, 0.f, 0.36f}, {-0.08f, 0.f, -0.3f}}};
  for (size_t i = 0; i < spots.size(); ++i) {
    // Sizes run 0.16, 0.21, 0.26 and 0.16 again, while the two colours alternate.
    const float size = 0.16f + 0.05f * static_cast<float>(i % 3);
    embers.push_back(Box({spots[i].x * s.x, top + 0.03f, spots[i].z * s.z}, {size, 0.06f, size},
                         i % 2 ? kEmberB : kEmberA, Turn(20.f * static_cast<float>(i), kVecUp)));
  }
  // Sunk on one side, nose down.
  const Quat lean = Turn(3.f, kVecForward) * Turn(2.f, kVecRight);
  // Body and embers take the same turn about the same point, or the embers would drift off the
  // roof. Corners may dip below the ground here; the caller settles both afterwards.
  Rotate(body, lean, Vec3(0.f));
  Rotate(embers, lean, Vec3(0.f));
}

// On its roof: the underside (plate, axles, exhaust, dead thrusters) faces up.
void Flipped(const PursuerKind& k, Boxes& body) {
  const Vec3 s = k.size;
  const BodyPalette dirty{k.paint * 0.5f + kDirt, k.second * 0.5f + kDirt, {0.05f, 0.06f, 0.08f},
                          {0.07f, 0.07f, 0.08f}};
  body = PursuerBodyBoxes(k, dirty);
  switch (k.shape) {
    case PursuerShape::Sedan:
    case PursuerShape::Van:
    case PursuerShape::Truck: {
      // The parts of the underside are placed near the ground of the upright car; the half turn
      // further down carries them to the top.
      body.push_back(Box({0.f, 0.16f, 0.f}, {0.92f * s.x, 0.08f, 0.9f * s.z}, kUnderside));
      const int axles = k.shape == PursuerShape::Truck ? 3 : 2;
      for (int i = 0; i < axles; ++i) {
        // The same spacing as the wheels of the body, so each axle ends at a pair of them: -0.31,
        // 0 and 0.31 of the length for a truck. With axles never below 2 the division is sound.
        const float z = (static_cast<float>(i) / static_cast<float>(axles - 1) - 0.5f) * s.z * 0.62f;
        body.push_back(Box({0.f, 0.32f, z}, {0.86f * s.x, 0.12f, 0.12f}, kPipe * 0.6f));
      }
      body.push_back(Box({0.28f * s.x, 0.12f, -0.2f * s.z}, {0.12f, 0.12f, 0.55f * s.z}, kPipe));
      body.push_back(Box({-0.15f * s.x, 0.11f, -0.02f * s.z}, {0.5f * s.x, 0.14f, 0.18f * s.z},
                         kUnderside * 0.6f));
      break;
    }
    case PursuerShape::Tank:
      body.push_back(Box({0.f, 0.05f, 0.f}, {0.6f * s.x, 0.06f, 0.85f * s.z}, kUnderside));
      break;
    case PursuerShape::Hover:
      for (float x : {-1.f, 1.f}) {
        for (float z : {-1.f, 1.f}) {
          body.push_back(Box({x * 0.3f * s.x, 0.3f, z * 0.3f * s.z}, {0.5f, 0.08f, 0.5f}, kUnderside));
        }
      }
      break;
  }
  const float height = Top(body);
  // Turning about half the height maps y to height - y, so the roof lands on 0: in a van 2.0 high
  // the plate at 0.16 goes to 1.84. Left and right swap, front and back do not.
  Rotate(body, Turn(180.f, kVecForward), {0.f, height * 0.5f, 0.f});
  // Still allowed after a half turn, since the boxes' axes are vertical again; the 8 degree tilt
  // has to wait until after it.
  Squash(body, 0.85f);  // the roof gave in
  if (k.lamps == PursuerLamps::LightBar) {
    const Vec3 bar = PursuerLightBarCentre(k);
    // Added after the flip, so these lamps keep the positions given here instead of being turned
    // over with the body.
    body.push_back(Box({-(s.x * 0.5f + 0.45f), 0.07f, bar.z + 0.3f}, {0.34f * s.x, 0.14f, 0.3f},
                       k.lampA * 0.6f, Turn(40.f, kVecUp)));
    body.push_back(Box({s.x * 0.5f + 0.3f, 0.07f, bar.z - 0.6f}, {0.34f * s.x, 0.14f, 0.3f},
                       k.lampB * 0.6f, Turn(-25.f, kVecUp)));
  }
  Rotate(body, Turn(8.f, kVecForward), Vec3(0.f));  // resting on a bent pillar
}

// Frozen solid: the body in ice colours, frost on every roof, the lamps
// iced over; a see-through crust with shards around it.
void Frozen(const PursuerKind& k, Boxes& body, Boxes& crust) {
  const Vec3 s = k.size;
  const BodyPalette icy{Color::Lerp(k.paint, kIceWhite, 0.7f), Color::Lerp(k.second, kIceBlue, 0.75f),
                        {0.55f, 0.8f, 0.95f}, {0.4f, 0.5f, 0.62f}};
  body = PursuerBodyBoxes(k, icy);
  const float top = Top(body);
  // Counted before the loop, which appends to the same list; otherwise each cap of snow would get
  // a cap of its own without end.
  const size_t count = body.size();
  for (size_t i = 0; i < count; ++i) {
    const BoxPart b = body[i];
    // Only boxes reaching within 0.3 of the top get snow. On a patrol car 1.3 high the limit is
    // 1.0: the cabin and its windows qualify, the lower body (0.785) and the wheels (0.908) do
    // not.
    if (b.center.y + b.size.y * 0.5f < top - 0.3f) continue;
    body.push_back(Box({b.center.x, b.center.y + b.size.y * 0.5f + 0.03f, b.center.z},
                       {b.size.x + 0.06f, 0.06f, b.size.z + 0.06f}, kSnow));
  }
  if (k.lamps == PursuerLamps::LightBar) {
    const Vec3 bar = PursuerLightBarCentre(k);
    for (float x : {-1.f, 1.f}) {
      const Color lamp = x < 0.f ? k.lampA : k.lampB;
      body.push_back(Box(bar + Vec3{x * s.x * 0.2f, 0.f, 0.f}, {s.x * 0.34f, 0.16f, 0.3f},
                         Color::Lerp(lamp, kIceWhite, 0.6f)));
    }
  }
  // Settled here and not by the caller, because the crust is measured from the body's final place.
  // The crust is still empty at this point. A hover car, whose lowest box starts at 0.29, comes
  // down to the ground.
  Settle(body, crust);
  const Bounds e = Extent(body);
  // The crust stands 0.15 clear of the body at the sides and top, but starts 0.02 above the ground
  // instead of reaching below it.
  const Vec3 lo{e.min.x - 0.15f, 0.02f, e.min.z - 0.15f};
  const Vec3 hi = e.max + Vec3(0.15f);
  crust.push_back(Box((lo + hi) * 0.5f, hi - lo, kIceWhite));
  struct Shard {
    float x, z, tilt, length;
  };
  const Shard shards[] = {{-0.45f, 0.38f, 28.f, 1.1f}, {0.45f, 0.3f, -32.f, 0.9f},
                          {-0.42f, -0.36f, -26.f, 1.f}, {0.44f, -0.4f, 30.f, 1.2f},
                          {0.1f, 0.05f, 12.f, 0.8f},    {-0.12f, -0.12f, -16.f, 0.7f}};
  for (const Shard& sh : shards) {
    // Rooted in the crust: a shard 1.1 long has its middle 0.385 above this point and so, before
    // tilting, its foot 0.165 below it.
    const Vec3 at{sh.x * s.x, hi.y - 0.1f, sh.z * s.z};
    crust.push_back(Box(at + Vec3{0.f, sh.length * 0.35f, 0.f}, {0.24f, sh.length, 0.24f}, kIceBlue,
                        Turn(sh.tilt, kVecForward) * Turn(sh.tilt * 0.6f, kVecRight)));
  }
}

struct WreckMaterials {
  MaterialPtr body, embers, ice;
};

const WreckMaterials& Materials() {
  // Built on the first call and shared by the wrecks of every kind, so changing one of these
  // materials changes them all.
  static const WreckMaterials m = [] {
    WreckMaterials out;
    out.body = MakeMaterial(kWhite);
    out.body->name = "WreckBody";
    out.embers = MakeMaterial(kWhite);
    out.embers->unlit = true;  // they glow in their own colours, whatever the light
    out.embers->name = "WreckEmbers";
    out.ice = MakeMaterial({0.8f, 0.93f, 1.f, 0.45f}, BlendMode::Transparent);
    out.ice->name = "WreckIce";
    return out;
  }();
  return m;
}

GameObject& WreckTemplate(World& world, const PursuerKind& kind, const char* variant,
                          const MeshPtr& body) {
  GameObject& root = world.CreateTemplate(std::string(kind.name) + variant);
  root.AddComponent<MeshRenderer>(body, Materials().body);
  auto& rb = root.AddComponent<Rigidbody>();
  rb.mass = kind.mass * kWreckMassShare;
  rb.drag = 1.2f;  // slides to a stop after a shove
  rb.angularDrag = 2.f;
  auto& box = root.AddComponent<BoxCollider>();
  // The box spans the whole body mesh, loose door and lamps included, but not the embers or the
  // ice, which are separate meshes. The lower limit keeps a flat mesh from giving a box without
  // thickness.
  box.center = body->bounds().center();
  box.size = glm::max(body->bounds().size(), Vec3(0.05f));
  // A wreck tumbles about the middle of its box (not the foot of the car it was),
  // and the box is its body's only shape: no compound for the dozens a chase leaves.
  rb.centerOfMass = box.center;
  auto& life = root.AddComponent<DestroyDelayCS>();
  life.delay = kWreckSeconds;
  life.randomize = true;
  // Ended by its time or by anything that clears wrecks away: gone for good.
  root.AddComponent<RemoveOnDisable>();
  return root;
}

void Overlay(World& world, GameObject& root, const char* name, const MeshPtr& mesh,
             const MaterialPtr& material) {
  // A child with only a renderer: it moves with the wreck and adds nothing to its collision shape.
  GameObject& go = world.CreateObject(name, &root);
  go.AddComponent<MeshRenderer>(mesh, material).castShadows = false;
}

}  // namespace

PursuerWreckMeshes BuildWreckMeshes(const PursuerKind& kind) {
  const std::string name(kind.name);
  PursuerWreckMeshes out;
  Boxes body, extra;
  Burnt(kind, body, extra);
  Settle(body, extra);
  out.burnt = Build(body, name + "Wreck");
  out.embers = Build(extra, name + "WreckEmbers");
  body.clear();
  // Needed, because Frozen appends to the list it is given: leftover embers would end up in the
  // ice mesh.
  extra.clear();
  Flipped(kind, body);
  Settle(body, extra);
  out.flipped = Build(body, name + "WreckFlipped");
  body.clear();
  Frozen(kind, body, extra);
  out.frozen = Build(body, name + "WreckFrozen");
  out.ice = Build(extra, name + "WreckIce");
  return out;
}

// Creates three new templates at each call and keeps no record of them, so call it once per kind
// and hold on to the result.
PursuerWrecks MakeWreckTemplates(World& world, const PursuerKind& kind) {
  const PursuerWreckMeshes meshes = BuildWreckMeshes(kind);
  const WreckMaterials& mats = Materials();
  PursuerWrecks out;
  GameObject& burnt = WreckTemplate(world, kind, "Wreck", meshes.burnt);
  Overlay(world, burnt, "Embers", meshes.embers, mats.embers);
  GameObject& flipped = WreckTemplate(world, kind, "WreckFlipped", meshes.flipped);
  GameObject& frozen = WreckTemplate(world, kind, "WreckFrozen", meshes.frozen);
  Overlay(world, frozen, "Ice", meshes.ice, mats.ice);
  // After the overlays are attached, so that the layer reaches them as well.
  for (GameObject* go : {&burnt, &flipped, &frozen}) {
    go->SetLayerRecursively(kWreckLayer);
  }
  out.debris = &burnt;
  out.altDebris = &flipped;
  out.frozenDebris = &frozen;
  return out;
}

}  // namespace pursuit::content
