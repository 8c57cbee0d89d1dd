/*
 * Builds small props out of coloured boxes and gives each the trigger or script component that
 * brings it to life. Where a prop is repeated, its copies share meshes built before the loop, and
 * what differs between them, such as a banner's colour, a stone's shape or a car's paint, is left
 * to a random component on each copy. Places are local to the parent, with the roads crossing at
 * the tile's origin and running along x and z. AddRockRubble stands apart: it extends a dust
 * object instead of furnishing a tile.
 */
#include "content/stages/stage_dressing.h"

#include <memory>
#include <string>
#include <vector>

#include "content/stages/stage_piece_parts.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "setpieces/heilunta.h"
#include "setpieces/movers.h"
#include "setpieces/small_triggers.h"
#include "world/collision_layers.h"
#include "world/disable_soon.h"
#include "world/random_decoration.h"
#include "world/stage_populate.h"

namespace pursuit::content {

namespace {

// A trigger ball around a prop's foot: what a passing car brushes.
void Brushed(GameObject& go, float radius, float height) {
  // A trigger overlaps without pushing back, so a prop given only this ball can be driven through.
  // The ball is widest at its centre, so on the ground it reaches less far than radius.
  auto& near = go.AddComponent<SphereCollider>();
  near.isTrigger = true;
  near.radius = radius;
  near.center = {0.f, height, 0.f};
}

// Alpha is kept, so darkening a colour does not change how solid it looks.
Color Darker(Color c, float f) { return Color{c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

void AddSwayingLamps(World& world, GameObject& tile) {
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.15f, 0.f}, {0.6f, 0.3f, 0.6f}, Color{0.3f, 0.3f, 0.32f});
  b.AddBox({0.f, 2.6f, 0.f}, {0.22f, 5.f, 0.22f}, Color{0.35f, 0.36f, 0.4f});
  b.AddBox({0.f, 5.1f, 0.f}, {0.9f, 0.3f, 0.9f}, Color{1.f, 0.95f, 0.75f});
  const MeshPtr mesh = b.Build("LampPost");
  BoxMeshBuilder flag;
  flag.AddBox({0.45f, 4.f, 0.f}, {0.8f, 1.4f, 0.06f}, kWhite);
  const MeshPtr banner = flag.Build("LampBanner");
  // The mall's banners in its three colours, one drawn for each post.
  std::vector<TexturePtr> colours;
  for (const Color c :
       {Color{0.9f, 0.25f, 0.3f}, Color{0.2f, 0.6f, 0.9f}, Color{0.95f, 0.8f, 0.2f}})
    colours.push_back(std::make_shared<Texture>(2, 2, c));
  // Just off the road edges (the roads are 10 wide), where a car cutting the corner hits.
  for (const Vec3 at : {Vec3{6.3f, 0.f, -11.f}, Vec3{6.3f, 0.f, -24.f}, Vec3{11.f, 0.f, -6.3f},
                        Vec3{24.f, 0.f, -6.3f}}) {
    // At x 6.3 the ball of radius 1.6 reaches in to 4.7, just over the road edge at 5, so a car
    // hugging the edge touches it and one in mid-road does not.
    GameObject& lamp = Child(world, tile, "SwayingLamp", at);
    lamp.AddComponent<MeshRenderer>(mesh, PlainPieceMaterial());
    Brushed(lamp, 1.6f, 0.8f);
    lamp.AddComponent<Heilunta>();
    // As a child of the lamp the banner follows the post's movement and needs no sway of its own.
    GameObject& hung = Child(world, lamp, "Banner", Vec3{0.f});
    hung.AddComponent<MeshRenderer>(banner, PlainPieceMaterial()).castShadows = false;
    hung.AddComponent<RandomTex>().textures = colours;
  }
}

void AddStoneRing(World& world, GameObject& tile, const StageLook& look, Vec3 centre, int radius,
                  int count) {
  std::vector<MeshPtr> shapes;
  for (int i = 0; i < 3; ++i) {
    BoxMeshBuilder b;
    // The shapes run from low and broad to tall and narrow: heights 0.6, 1.1 and 1.6 with widths
    // 1.4, 1.1 and 0.8. Raising each box by half its height puts its foot on the ground, and the
    // cap at h + 0.15 rests exactly on top.
    const float h = 0.6f + 0.5f * static_cast<float>(i);
    b.AddBox({0.f, h * 0.5f, 0.f}, {1.4f - 0.3f * i, h, 1.1f + 0.2f * i}, Darker(look.low, 0.7f));
    b.AddBox({0.2f, h + 0.15f, 0.1f}, {0.7f, 0.3f, 0.6f}, Darker(look.low, 0.9f));
    shapes.push_back(b.Build("Stone" + std::to_string(i)));
  }
  for (int i = 0; i < count; ++i) {
    GameObject& stone = Child(world, tile, "RingStone", centre);
    stone.AddComponent<MeshRenderer>(shapes[0], PlainPieceMaterial());
    stone.AddComponent<RandomMesh>().meshes = shapes;
    // All stones are created on the centre itself, so this component is what spreads them; without
    // it they would stand in one heap.
    auto& place = stone.AddComponent<PlaceOnCircle>();
    place.origo = centre;
    place.radius = radius;
    stone.AddComponent<RandomRot>().min = 0.f;
  }
}

void AddConesAndPosts(World& world, GameObject& tile, StagePopulate& populate) {
  BoxMeshBuilder cone;
  cone.AddBox({0.f, 0.06f, 0.f}, {0.9f, 0.12f, 0.9f}, Color{0.95f, 0.45f, 0.1f});
  cone.AddBox({0.f, 0.5f, 0.f}, {0.5f, 0.8f, 0.5f}, Color{0.95f, 0.45f, 0.1f});
  cone.AddBox({0.f, 0.6f, 0.f}, {0.55f, 0.15f, 0.55f}, kWhite);
  const MeshPtr coneMesh = cone.Build("Cone");
  // A row across each road just outside the ring, for the car to plough through.
  for (const Vec2 dir : {Vec2{1.f, 0.f}, Vec2{-1.f, 0.f}, Vec2{0.f, 1.f}, Vec2{0.f, -1.f}}) {
    for (float across : {-3.f, 0.f, 3.f}) {
      // The second terms swap dir.x and dir.y to get the sideways offset: dir (1, 0) gives (26, 0,
      // across), a row along z, and dir (0, 1) gives (across, 0, 26), a row along x.
      const Vec3 at{dir.x * 26.f + dir.y * across, 0.f, dir.y * 26.f + dir.x * across};
      GameObject& c = Child(world, tile, "Cone", at);
      c.AddComponent<MeshRenderer>(coneMesh, PlainPieceMaterial()).castShadows = false;
      Brushed(c, 0.9f, 0.5f);
      c.AddComponent<TriggerDisappear>();
      populate.allChildren.emplace_back(&c);
    }
  }
  BoxMeshBuilder post;
  post.AddBox({0.f, 0.7f, 0.f}, {0.4f, 1.4f, 0.4f}, kWhite);
  // The band is 0.02 wider than the post, so its faces do not share a plane with the white ones
  // and flicker.
  post.AddBox({0.f, 1.1f, 0.f}, {0.42f, 0.3f, 0.42f}, Color{0.9f, 0.2f, 0.2f});
  const MeshPtr postMesh = post.Build("BarrierPost");
  // At the road edges by the ring's pads.
  for (const Vec2 s : {Vec2{1.f, 1.f}, Vec2{-1.f, 1.f}, Vec2{-1.f, -1.f}, Vec2{1.f, -1.f}}) {
    // Each pair of signs puts one post beside either road: (1, -1) gives (6, 0, -14) and (14, 0,
    // -6), eight posts in all.
    for (const Vec3 at : {Vec3{s.x * 6.f, 0.f, s.y * 14.f}, Vec3{s.x * 14.f, 0.f, s.y * 6.f}}) {
      GameObject& p = Child(world, tile, "BarrierPost", at);
      p.AddComponent<MeshRenderer>(postMesh, PlainPieceMaterial());
      Brushed(p, 1.3f, 0.7f);
      p.AddComponent<TriggerShake>();
    }
  }
}

void AddFindersKeepersNook(World& world, GameObject& tile) {
  // Behind the scrap heaps of the +x+z corner, in the tile's far corner.
  GameObject& nook = Child(world, tile, "FindersKeepers", {25.f, 0.f, 28.5f});
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.3f, 0.f}, {1.2f, 0.6f, 0.8f}, Color{0.75f, 0.6f, 0.2f});  // a lost toolbox
  b.AddBox({0.f, 0.65f, 0.f}, {0.5f, 0.1f, 0.15f}, Color{0.3f, 0.3f, 0.3f});
  Draw(nook, b, "LostToolbox");
  // The zone covers x 22 to 28 and z 26.5 to 30.5 of the tile. The toolbox gets no solid collider,
  // so it can be driven over.
  TriggerBox(nook, {0.f, 1.f, 0.f}, {6.f, 2.f, 4.f});
  nook.AddComponent<AchievementFindersKeepers>();
}

void AddPaintedCars(World& world, GameObject& tile) {
  BoxMeshBuilder b;
  const Color glass{0.2f, 0.25f, 0.3f, 1.f}, tyre{0.1f, 0.1f, 0.1f, 1.f};
  b.AddBox({0.f, 0.6f, 0.f}, {1.9f, 0.7f, 4.2f}, kWhite);  // the paint shows on the white
  b.AddBox({0.f, 1.2f, -0.2f}, {1.6f, 0.55f, 2.2f}, glass);
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.35f, 1.35f}) b.AddBox({x, 0.35f, z}, {0.3f, 0.7f, 0.7f}, tyre);
  }
  const MeshPtr mesh = b.Build("ParkedCar");
  // Around the crane in the -x-z corner.
  struct Spot {
    Vec3 at;
    float yaw;
  };
  for (const Spot s : {Spot{{-11.f, 0.f, -27.f}, 0.f}, Spot{{-27.f, 0.f, -11.f}, 90.f},
                       Spot{{-12.f, 0.f, -13.f}, 35.f}}) {
    GameObject& car = Child(world, tile, "ParkedCar", s.at);
    car.transform.SetLocalRotation(QuatFromEuler({0.f, s.yaw, 0.f}));
    car.AddComponent<MeshRenderer>(mesh, PlainPieceMaterial());
    auto& box = car.AddComponent<BoxCollider>();
    // The solid runs from the ground to 1.6, although the body is drawn only from 0.25 up, so
    // nothing low can slip in under it.
    box.center = {0.f, 0.8f, 0.f};
    box.size = {1.9f, 1.6f, 4.2f};
    car.AddComponent<RandomPaint>();
  }
}

void AddRockRubble(World& world, GameObject& dust) {
  // A flat flash on the ground, gone a quarter second later.
  GameObject& shock = Child(world, dust, "ShockFlash", {0.f, 0.1f, 0.f});
  BoxMeshBuilder ring;
  // A square looks the same after a quarter turn, so six of them 15 degrees apart spread 24
  // corners evenly and read as a disc.
  for (int i = 0; i < 6; ++i) {
    ring.AddBox(BoxPart{{0.f, 0.f, 0.f},
                        {9.f, 0.05f, 9.f},
                        QuatFromEuler({0.f, i * 15.f, 0.f}),
                        Color{1.f, 0.85f, 0.6f}});
  }
  shock.AddComponent<MeshRenderer>(ring.Build("ShockFlash"), GlowMaterial(kWhite)).castShadows =
      false;
  shock.AddComponent<DisableSoon>();

  BoxMeshBuilder chip;
  chip.AddBox({0.f, 0.f, 0.f}, {0.8f, 0.6f, 0.7f}, Color{0.5f, 0.46f, 0.42f});
  const MeshPtr chipMesh = chip.Build("RockChip");
  for (int i = 0; i < 4; ++i) {
    // Each flung outwards along its own forward axis.
    const Quat out = QuatFromEuler({0.f, 45.f + i * 90.f, 0.f});
    // The first chip, heading 45 degrees, starts at about (2.5, 1, 2.5); headings 90 degrees apart
    // keep the chips from starting inside one another.
    GameObject& c =
        Child(world, dust, "RockChip", Vec3{0.f, 1.f, 0.f} + out * Vec3{0.f, 0.f, 3.5f});
    c.transform.SetLocalRotation(out);
    c.SetLayer(kDetachedLayer);  // flying rock, no harm to anyone
    c.AddComponent<MeshRenderer>(chipMesh, PlainPieceMaterial());
    c.AddComponent<BoxCollider>().size = {0.8f, 0.6f, 0.7f};
    c.AddComponent<Rigidbody>().mass = 0.5f;
    c.AddComponent<AddForce>();
  }
}

}  // namespace pursuit::content
