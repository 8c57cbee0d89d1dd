/*
 * Builds a stage's moving props and its sun from boxes, colliders and script components. The prop
 * functions hang their objects under a tile or parent, wire the components together by pointer,
 * and put the objects that belong on the populate list there. Objects that are to be spawned or
 * swapped in later, the cannon's ball and the sun, are made as templates and handed to the
 * component that uses them. Where one component points at another, the target is built first, as
 * with the cage that the stepping stones call their master.
 */
#include "content/stages/stage_props.h"

#include <string>

#include "content/effects/effect_parts.h"
#include "content/items/item_templates.h"
#include "content/stages/stage_piece_parts.h"
#include "effects/destroy_after.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "setpieces/bird_flyer.h"
#include "setpieces/lightning.h"
#include "setpieces/movers.h"
#include "setpieces/small_triggers.h"
#include "setpieces/trigger_killer.h"
#include "setpieces/trigger_step.h"
#include "setpieces/weather.h"
#include "world/collision_layers.h"
#include "world/object_destroyer.h"
#include "world/remove_anim.h"
#include "world/stage_populate.h"

namespace pursuit::content {

using effects::AddBurst;
using effects::Burst;

// --- birds -------------------------------------------------------------------------------------

void AddBirds(World& world, GameObject& tile, StagePopulate& populate, Vec3 at, int count) {
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.45f, 0.f}, {0.5f, 0.45f, 0.9f}, Color{0.25f, 0.22f, 0.2f});
  b.AddBox({0.f, 0.75f, 0.45f}, {0.35f, 0.35f, 0.35f}, Color{0.25f, 0.22f, 0.2f});
  b.AddBox({0.f, 0.72f, 0.7f}, {0.12f, 0.1f, 0.25f}, Color{0.95f, 0.7f, 0.15f});  // beak
  b.AddBox({0.f, 0.6f, 0.f}, {2.2f, 0.06f, 0.5f}, Color{0.35f, 0.3f, 0.28f});     // wings
  const MeshPtr mesh = b.Build("Bird");
  for (int i = 0; i < count; ++i) {
    // The birds sit evenly on a circle of radius 2.2: with five of them the step is 72 degrees and
    // neighbours are about 2.6 apart, more than the 2.2 wingspan. The angle is in radians for cos
    // and sin, while QuatFromEuler below takes degrees. A count of zero skips the loop, so nothing
    // is divided by it.
    const float a = glm::radians(static_cast<float>(i) * 360.f / static_cast<float>(count));
    GameObject& bird =
        Child(world, tile, "Bird", at + Vec3{std::cos(a) * 2.2f, 0.f, std::sin(a) * 2.2f});
    // Steps of 97 degrees give 0, 97, 194, 291 and 388, which is 28 again, so no two of a small
    // flock face the same way.
    bird.transform.SetLocalRotation(QuatFromEuler({0.f, i * 97.f, 0.f}));
    // The renderer on the bird itself: being seen or not is what ends its flight.
    bird.AddComponent<MeshRenderer>(mesh, PlainPieceMaterial());
    auto& near = bird.AddComponent<SphereCollider>();
    near.isTrigger = true;
    near.radius = 9.f;  // from the corner by the road to the cars driving on it
    bird.AddComponent<BirdFlyer>().mask = LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer);
    populate.allChildren.emplace_back(&bird);
  }
}

// --- growing plants -----------------------------------------------------------------------------

void AddGrowers(World& world, GameObject& tile, const StageLook& look) {
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.6f, 0.f}, {0.5f, 1.2f, 0.5f}, Color{0.45f, 0.3f, 0.18f});
  b.AddBox({0.f, 1.7f, 0.f}, {2.4f, 1.4f, 2.4f}, look.low);
  b.AddBox({0.f, 2.6f, 0.f}, {1.4f, 0.8f, 1.4f}, look.tallB);
  const MeshPtr mesh = b.Build("Bush");
  for (const Vec3 at : {Vec3{20.f, 0.f, -7.f}, Vec3{7.f, 0.f, -20.f}, Vec3{27.f, 0.f, -27.f},
                        Vec3{20.f, 0.f, -28.f}}) {
    GameObject& bush = Child(world, tile, "Bush", at);
    // The bush starts at a fifth of its built size, 0.6 high instead of 3, and the Grower takes it
    // on from there.
    bush.transform.SetLocalScale(Vec3{0.2f});
    bush.AddComponent<MeshRenderer>(mesh, PlainPieceMaterial());
    bush.AddComponent<Grower>().scaling = 1.3f;
  }
}

// --- the boulder and the cannon ---------------------------------------------------------------

void AddBoulder(World& world, GameObject& tile, StagePopulate& populate) {
  GameObject& boulder = Child(world, tile, "Boulder", {-28.f, 0.f, 0.f});
  boulder.transform.SetLocalRotation(QuatFromEuler({0.f, 90.f, 0.f}));  // down the road along +x
  // The drawn rock is a child of its own, so the roller can be pointed at the mesh alone while the
  // colliders stay on the boulder and its Crush child.
  GameObject& rock = Child(world, boulder, "Rock", {0.f, 2.2f, 0.f});
  BoxMeshBuilder b;
  const Color stone{0.55f, 0.5f, 0.44f}, dark{0.4f, 0.36f, 0.32f};
  b.AddBox({0.f, 0.f, 0.f}, {3.6f, 3.6f, 3.6f}, stone);
  b.AddBox(BoxPart{{0.f, 0.f, 0.f}, {4.2f, 2.6f, 2.6f}, QuatFromEuler({45.f, 0.f, 0.f}), dark});
  b.AddBox(BoxPart{{0.f, 0.f, 0.f}, {2.6f, 4.2f, 2.6f}, QuatFromEuler({0.f, 45.f, 0.f}), stone});
  Draw(rock, b, "Boulder");
  HurtingBody(boulder, {0.f, 2.2f, 0.f}, {4.f, 4.f, 4.f});
  GameObject& crush = Child(world, boulder, "Crush", Vec3{0.f});
  // The killing zone is 5 wide and long against the solid's 4, so it reaches half a unit further
  // on each side and meets a pursuer before the solid does.
  TriggerBox(crush, {0.f, 2.f, 0.f}, {5.f, 4.f, 5.f});
  crush.AddComponent<TriggerKiller>().mask = PursuersAndDebris();
  // HurtingBody made the boulder kinematic and free of gravity, so it would stay where it was put
  // if this component did not drive it.
  auto& roll = boulder.AddComponent<Vierija>();
  roll.mesh = &rock;
  // Across the tile and a little beyond, then gone until the tile is laid again.
  boulder.AddComponent<ObjectDestroyer>().lifespan = 8.f;
  populate.allChildren.emplace_back(&boulder);
}

void AddCannon(World& world, GameObject& tile, Vec3 at, float yaw) {
  // Each cannon makes its own ball template. The ball is not part of the tile; the gun at the
  // muzzle holds a pointer to it as its ammunition.
  GameObject& ball = world.CreateTemplate("CannonBall");
  BoxMeshBuilder shot;
  shot.AddBox({0.f, 0.f, 0.f}, {1.1f, 1.1f, 1.1f}, Color{0.2f, 0.2f, 0.22f});
  shot.AddBox(BoxPart{{0.f, 0.f, 0.f},
                      {0.9f, 0.9f, 1.3f},
                      QuatFromEuler({45.f, 45.f, 0.f}),
                      Color{0.28f, 0.28f, 0.3f}});
  Draw(ball, shot, "CannonBall");
  ball.SetLayer(kHurtLayer);
  auto& rb = ball.AddComponent<Rigidbody>();
  // Without gravity the shot keeps its height on the way across the road instead of dropping to
  // the ground.
  rb.useGravity = false;
  rb.mass = 4.f;
  ball.AddComponent<SphereCollider>().radius = 0.6f;
  auto& push = ball.AddComponent<SetVelocity>();
  push.force = 18.f;
  push.constantForce = true;
  GameObject& hit = Child(world, ball, "Hit", Vec3{0.f});
  auto& zone = hit.AddComponent<SphereCollider>();
  zone.isTrigger = true;
  // Twice the ball's own radius of 0.6, so the zone touches a target before the solid ball can
  // bounce off it.
  zone.radius = 1.2f;
  hit.AddComponent<TriggerKiller>().mask = PursuersAndDebris();
  // Bounds the life of each shot, so balls that hit nothing do not pile up.
  ball.AddComponent<DestroyAfter>().delay = 3.5f;

  GameObject& cannon = Child(world, tile, "Cannon", at);
  cannon.transform.SetLocalRotation(QuatFromEuler({0.f, yaw, 0.f}));
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.5f, 0.f}, {3.f, 1.f, 3.4f}, Color{0.45f, 0.32f, 0.2f});      // carriage
  b.AddBox({0.f, 1.5f, 0.6f}, {1.2f, 1.2f, 3.8f}, Color{0.22f, 0.22f, 0.24f});  // barrel
  b.AddBox({0.f, 1.5f, 2.6f}, {1.5f, 1.5f, 0.4f}, Color{0.3f, 0.3f, 0.32f});
  for (float s : {-1.f, 1.f}) b.AddBox({s * 1.7f, 0.8f, -0.4f}, {0.3f, 1.6f, 1.6f}, kBlack);
  Draw(cannon, b, "Cannon");
  auto& solid = cannon.AddComponent<BoxCollider>();
  solid.center = {0.f, 1.f, 0.f};
  solid.size = {3.f, 2.f, 3.4f};
  // The barrel's rim ends at z 2.8, and a ball of radius 0.6 placed at 3.6 reaches back to 3.0, so
  // it starts clear of the cannon. The muzzle turns with its parent: a cannon at (-20, 0, 8) with
  // yaw 90 has it at (-16.4, 1.5, 8).
  GameObject& muzzle = Child(world, cannon, "Muzzle", {0.f, 1.5f, 3.6f});
  muzzle.AddComponent<TankGun>().ammus = &ball;
}

// --- mines --------------------------------------------------------------------------------------

void AddMines(World& world, GameObject& tile, StagePopulate& populate) {
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.15f, 0.f}, {1.8f, 0.3f, 1.8f}, Color{0.3f, 0.32f, 0.28f});
  // A second square turned by 45 degrees gives the flat mine eight corners.
  b.AddBox(BoxPart{{0.f, 0.15f, 0.f},
                   {1.8f, 0.3f, 1.8f},
                   QuatFromEuler({0.f, 45.f, 0.f}),
                   Color{0.3f, 0.32f, 0.28f}});
  b.AddBox({0.f, 0.38f, 0.f}, {0.4f, 0.16f, 0.4f}, Color{1.f, 0.2f, 0.1f});
  const MeshPtr mesh = b.Build("Mine");
  // The mines lie 1.5 to one side of the middle of the road, so there is more room to pass on the
  // other side.
  for (const Vec3 at : {Vec3{-1.5f, 0.f, -20.f}, Vec3{20.f, 0.f, 1.5f}, Vec3{-20.f, 0.f, -1.5f}}) {
    GameObject& mine = Child(world, tile, "Mine", at);
    // The prop layer is one of those in PursuersAndDebris, so killers with that mask count mines
    // among their targets.
    mine.SetLayer(kPropLayer);
    mine.AddComponent<MeshRenderer>(mesh, PlainPieceMaterial()).castShadows = false;
    auto& box = mine.AddComponent<BoxCollider>();
    box.center = {0.f, 0.2f, 0.f};
    box.size = {1.8f, 0.4f, 1.8f};
    auto& rb = mine.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    mine.AddComponent<RemoveAnim>();
    // A red wisp over it that whirls faster and faster once it is set off.
    GameObject& sensor = Child(world, mine, "Sensor", Vec3{0.f});
    Burst spark;
    spark.rate = 14.f;
    spark.duration = 600.f;
    spark.radius = 0.3f;
    spark.shape = EmitShape::Cone;
    spark.coneAngle = 15.f;
    spark.speed = {1.f, 2.f};
    spark.life = {0.4f, 0.7f};
    spark.size = {0.3f, 0.6f};
    spark.color = ColorRange(Color{1.f, 0.3f, 0.1f, 1.f});
    auto& sparks = AddBurst(sensor, spark);
    sparks.playOnAwake = true;
    auto& near = sensor.AddComponent<SphereCollider>();
    near.isTrigger = true;
    near.radius = 5.f;
    auto& trigger = sensor.AddComponent<ProximityTrigger>();
    // The trigger works on this very particle system, so the two have to live and go together,
    // which sharing one object ensures.
    trigger.particles = &sparks;
    populate.allChildren.emplace_back(&mine);
  }
}

// --- stepping stones ------------------------------------------------------------------------

void AddSteppingStones(World& world, GameObject& tile, StagePopulate& populate,
                       const StageLook& look) {
  // The cage in the open +x-z corner, a crate inside.
  const Vec3 corner{20.f, 0.f, -20.f};
  // The crate is handed the tile and not the cage, so it stays put when the cage turns round it.
  AddItemCrate(world, tile, corner.x, corner.z);
  GameObject& cageGo = Child(world, tile, "StepCage", corner);
  BoxMeshBuilder bars;
  for (int side = 0; side < 4; ++side) {
    // One side is laid out facing +z and then turned by 0, 90, 180 and 270 degrees. Turning both
    // the offset and the box keeps the bars square to their side.
    const Quat turn = QuatFromEuler({0.f, side * 90.f, 0.f});
    for (float x : {-3.f, -1.5f, 0.f, 1.5f, 3.f})
      bars.AddBox(BoxPart{turn * Vec3{x, 1.6f, 3.6f}, {0.3f, 3.2f, 0.3f}, turn, look.accent});
    bars.AddBox(BoxPart{turn * Vec3{0.f, 3.3f, 3.6f}, {7.6f, 0.3f, 0.4f}, turn, look.tallA});
  }
  bars.AddBox({0.f, 3.6f, 3.7f}, {1.2f, 0.8f, 0.2f}, Color{1.f, 0.85f, 0.2f});  // the lock
  Draw(cageGo, bars, "StepCage");
  for (int side = 0; side < 4; ++side) {
    auto& wall = cageGo.AddComponent<BoxCollider>();
    const Quat turn = QuatFromEuler({0.f, side * 90.f, 0.f});
    wall.center = turn * Vec3{0.f, 1.6f, 3.6f};
    // A BoxCollider is given only a centre and a size here, with no rotation of its own, so for
    // the odd sides the long and short edges are swapped. Side 1 has its centre at (3.6, 1.6, 0)
    // and must be thin along x and long along z.
    wall.size = side % 2 ? Vec3{0.4f, 3.2f, 7.6f} : Vec3{7.6f, 3.2f, 0.4f};
  }
  // The cage and the stones use the same component, and isMaster tells them apart. The cage has to
  // exist before the stones below, since each of them keeps its address.
  auto& cage = cageGo.AddComponent<TriggerStep>();
  cage.isMaster = true;
  populate.allChildren.emplace_back(&cageGo);

  BoxMeshBuilder stone;
  stone.AddBox({0.f, 0.06f, 0.f}, {3.2f, 0.1f, 3.2f}, Color{0.55f, 0.8f, 1.f});
  stone.AddBox(BoxPart{{0.f, 0.1f, 0.f},
                       {1.6f, 0.06f, 1.6f},
                       QuatFromEuler({0.f, 45.f, 0.f}),
                       Color{1.f, 1.f, 1.f}});
  const MeshPtr mesh = stone.Build("SteppingStone");
  for (const Vec3 at : {Vec3{0.f, 0.f, -12.f}, Vec3{12.f, 0.f, 0.f}, Vec3{0.f, 0.f, 24.f}}) {
    GameObject& step = Child(world, tile, "SteppingStone", at);
    // GlowMaterial makes a new material at each pass, so one stone can change its look without the
    // others.
    step.AddComponent<MeshRenderer>(mesh, GlowMaterial(Color{0.6f, 0.85f, 1.f, 1.f})).castShadows =
        false;
    // The zone is wider than the drawn stone, 6 against 3.2, but leaves 2 units free on either
    // side of a road 10 wide, so a stone can be steered round.
    TriggerBox(step, {0.f, 1.f, 0.f}, {6.f, 2.f, 6.f});
    step.AddComponent<TriggerStep>().master = &cage;
    populate.allChildren.emplace_back(&step);
  }
}

// --- ball lightning ---------------------------------------------------------------------------

void AddBallLightning(World& world, GameObject& parent, Vec3 at) {
  GameObject& ball = Child(world, parent, "BallLightning", at);
  auto& line = ball.AddComponent<LineRenderer>();
  line.startWidth = 0.35f;
  line.endWidth = 0.15f;
  line.SetColors(Color{0.85f, 0.9f, 1.f, 1.f}, Color{0.5f, 0.7f, 1.f, 0.8f});
  line.SetMaterial(GlowMaterial(kWhite));
  auto& crackle = ball.AddComponent<Pallosalama>();
  crackle.myRadius = 1.6f;
  crackle.minLineWidth = 0.25f;
  crackle.waveAmplitude = 0.15f;
}

// --- the stage's sun ----------------------------------------------------------------------------

namespace {

// What a stage's light takes from the table: the sun's colour and strength, and the ambient colour
// that fills the shadows.
struct SunLook {
  Color color;
  float intensity;
  Color ambient;
};

// Warm noon in the mall, cold light in winter, green shade in the woods, a
// glaring desert, the shop's neutral lamps, a low sun over the ruins, the
// future's violet dusk and the arena's floodlight.
constexpr SunLook kSuns[] = {
    {{1.f, 0.97f, 0.9f, 1.f}, 1.f, {0.46f, 0.45f, 0.48f, 1.f}},
    {{0.9f, 0.95f, 1.f, 1.f}, 1.f, {0.47f, 0.5f, 0.56f, 1.f}},
    {{1.f, 0.98f, 0.88f, 1.f}, 0.95f, {0.42f, 0.48f, 0.42f, 1.f}},
    {{1.f, 0.95f, 0.82f, 1.f}, 1.1f, {0.5f, 0.46f, 0.42f, 1.f}},
    {{1.f, 1.f, 1.f, 1.f}, 1.f, {0.45f, 0.45f, 0.5f, 1.f}},
    {{1.f, 0.9f, 0.78f, 1.f}, 1.f, {0.47f, 0.44f, 0.42f, 1.f}},
    {{0.85f, 0.8f, 1.f, 1.f}, 0.95f, {0.42f, 0.4f, 0.55f, 1.f}},
    {{1.f, 1.f, 1.f, 1.f}, 1.05f, {0.48f, 0.48f, 0.52f, 1.f}},
};

}  // namespace

void AddStageSun(World& world, GameObject& stageRoot, const StageLook& look) {
  int index = 0;
  // The stage is recognised by the address of its look and not by its contents, so look has to be
  // the very object StageLookOf returns. A copy would match nothing and leave index at 0, the
  // first sun.
  for (int i = 0; i < StageCount(); ++i) {
    if (&StageLookOf(i) == &look) index = i;
  }
  // The table goes by stage index, so its rows must stay in stage order. The remainder keeps the
  // index in range: with eight rows a ninth stage, index 8, would take row 0 again.
  const SunLook& sun = kSuns[static_cast<size_t>(index) % std::size(kSuns)];
  GameObject& lampGo = world.CreateTemplate(std::string(look.name) + "_Sun");
  lampGo.transform.SetEulerAngles({55.f, 30.f, 0.f});
  auto& light = lampGo.AddComponent<Light>();
  light.color = sun.color;
  light.intensity = sun.intensity;
  light.ambientColor = sun.ambient;
  // The changer hangs under the stage root and so belongs to the stage, while the light itself
  // remains a template that the changer points to.
  GameObject& changer = world.CreateObject("LampChanger", &stageRoot);
  changer.AddComponent<LampChanger>().lamp = &lampGo;
}

}  // namespace pursuit::content
