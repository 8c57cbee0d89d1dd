/*
 * Turns a tile's SetPiece value, and a stage's bit flags, into finished objects: traps, creatures,
 * gates, weather and the rest. AddTileSetPiece picks the builder for one tile, and AddStagePieces
 * adds what belongs to the stage as a whole. Most builders follow one pattern: make the templates
 * that will be spawned later, build the visible parts from boxes, add a trigger zone, then give
 * the controlling component pointers to the animations, particles and templates it is to use.
 * Because of those pointers, the parts come before the wiring. Movers that wait for a trigger are
 * created paused.
 */
#include "content/stages/stage_setpieces.h"

#include <cmath>
#include <string>
#include <vector>

#include "components/anim_mover.h"
#include "components/rotator.h"
#include "content/cast/air_units.h"
#include "content/effects/effect_parts.h"
#include "content/stages/stage_dressing.h"
#include "content/stages/stage_piece_parts.h"
#include "content/stages/stage_props.h"
#include "effects/destroy_after.h"
#include "enemies/wanderers.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "setpieces/checkpoint_lights.h"
#include "setpieces/disco_floor.h"
#include "setpieces/ghost_graves.h"
#include "setpieces/icicle_drop.h"
#include "setpieces/lightning.h"
#include "setpieces/missile_silo.h"
#include "setpieces/movers.h"
#include "setpieces/rock_king.h"
#include "setpieces/rocket_house.h"
#include "setpieces/spear_trap.h"
#include "setpieces/tornado.h"
#include "setpieces/trigger_killer.h"
#include "setpieces/turbo_arrow.h"
#include "setpieces/wake_up_rumbler.h"
#include "setpieces/weather.h"
#include "setpieces/zarvocalypse.h"
#include "world/collision_layers.h"
#include "world/stage_populate.h"

namespace pursuit::content {

namespace {

using effects::AddBurst;
using effects::Burst;

// Worked out once at start-up and shared by the killers below. It has no bit for kPlayerLayer, so
// these killers are not aimed at the player's car.
const LayerMask kPursuersAndDebris = PursuersAndDebris();

MaterialPtr Glow(Color c) { return GlowMaterial(c); }

// A puff of dust that goes by itself.
GameObject& DustTemplate(World& world, const StageLook& look) {
  // Every call makes a new template, which lets AddRockKing add rubble to its own dust without
  // changing the silo's.
  GameObject& go = world.CreateTemplate(std::string(look.name) + "_Dust");
  Burst b;
  b.count = 26;
  b.radius = 2.5f;
  b.speed = {2.f, 6.f};
  b.life = {0.6f, 1.3f};
  b.size = {2.f, 4.f};
  b.sizeStart = 0.6f;
  b.sizeEnd = 1.8f;
  b.color = ColorRange(Color{0.72f, 0.64f, 0.52f, 1.f});
  b.alphaKeys = {{0.8f, 0.f}, {0.f, 1.f}};
  b.blend = BlendMode::Transparent;
  AddBurst(go, b);
  // The longest particle life is 1.3 s, so a single burst has faded out before the object goes at
  // 1.6 s.
  go.AddComponent<DestroyAfter>().delay = 1.6f;
  return go;
}

// --- the dance floor ---------------------------------------------------------------------

GameObject& DiscoBallTemplate(World& world, const StageLook& look) {
  GameObject& ball = world.CreateTemplate(std::string(look.name) + "_DiscoBall");
  // The spin goes on a child and the drop on the root, so the two motions do not write to the same
  // transform.
  GameObject& spin = Child(world, ball, "Mirrors", Vec3{0.f});
  BoxMeshBuilder b;
  // Eight cubes, each turned 45 degrees further and tilted by half as much about the second axis,
  // overlap into a many-cornered ball; the alternating greys make the facets show as it spins.
  for (int i = 0; i < 8; ++i) {
    const float a = i * 45.f;
    b.AddBox(BoxPart{{0.f, 0.f, 0.f},
                     {5.f, 5.f, 5.f},
                     QuatFromEuler({a, a * 0.5f, 0.f}),
                     i % 2 ? Color{0.85f, 0.9f, 1.f} : Color{0.6f, 0.65f, 0.75f}});
  }
  b.AddBox({0.f, 4.f, 0.f}, {0.3f, 4.f, 0.3f}, Color{0.3f, 0.3f, 0.3f});
  Draw(spin, b, "DiscoBall");
  spin.AddComponent<Rotator>().speed = 120.f;
  // It drops from the sky and bounces to a stop over the floor.
  auto& drop = ball.AddComponent<AnimMover>();
  drop.chosenAxis = AnimMover::Y;
  drop.targetCoordinate = 7.f;
  // One run of 2.2 s down to height 7. OutBounce puts its rebounds at the end of the run, where
  // the ball comes to rest.
  drop.settings.duration = 2.2f;
  drop.settings.loopCount = 1;
  drop.settings.myEase = Ease::OutBounce;
  drop.settings.randomSeed = false;
  GameObject& sparkle = Child(world, ball, "Sparkle", Vec3{0.f});
  Burst s;
  s.rate = 40.f;
  s.duration = 600.f;
  s.radius = 3.f;
  s.speed = {6.f, 14.f};
  s.life = {0.3f, 0.6f};
  s.size = {0.3f, 0.6f};
  s.color = ColorRange(Color{1.f, 0.4f, 0.9f, 1.f}, Color{0.4f, 0.9f, 1.f, 1.f});
  AddBurst(sparkle, s);
  ball.AddComponent<DestroyAfter>().delay = 60.f;
  return ball;
}

void AddDanceFloor(World& world, GameObject& tile, const StageLook& look) {
  // On the crossing: a car driving straight through lights four tiles in a row.
  GameObject& floorGo = Child(world, tile, "DanceFloor", Vec3{0.f});
  // The floor and its tiles know each other: each tile keeps the floor's address and the floor
  // lists each tile. The floor is therefore made first and the list filled as the tiles are built.
  auto& floor = floorGo.AddComponent<DiscoFloor>();
  floor.discoBall = &DiscoBallTemplate(world, look);
  static const Color kColors[] = {{1.f, 0.2f, 0.6f, 1.f},
                                  {0.2f, 0.9f, 1.f, 1.f},
                                  {1.f, 0.9f, 0.2f, 1.f},
                                  {0.5f, 1.f, 0.3f, 1.f},
                                  {0.7f, 0.3f, 1.f, 1.f}};
  std::vector<TexturePtr> textures;
  // The textures are made once as single coloured pixels. Each tile copies the list, but the
  // shared pointers in it lead to the same five textures.
  for (const Color& c : kColors) textures.push_back(std::make_shared<Texture>(1, 1, c));
  BoxMeshBuilder tileMesh;
  tileMesh.AddBox({0.f, 0.06f, 0.f}, {2.4f, 0.1f, 2.4f}, kWhite);
  const MeshPtr mesh = tileMesh.Build("DiscoTile");
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      // The centres fall at -3.75, -1.25, 1.25 and 3.75. With tiles 2.4 wide that leaves gaps of
      // 0.1 and a floor from -4.95 to 4.95, just inside the 10 wide roads.
      GameObject& t =
          Child(world, floorGo, "DiscoTile", {-3.75f + col * 2.5f, 0.f, -3.75f + row * 2.5f});
      // MakeMaterial is called for every tile, so each can light up on its own; a shared material
      // would change all sixteen at once.
      auto& r = t.AddComponent<MeshRenderer>(mesh, MakeMaterial(Color{0.3f, 0.3f, 0.36f, 1.f}));
      r.castShadows = false;
      TriggerBox(t, {0.f, 0.8f, 0.f}, {2.4f, 1.6f, 2.4f});
      auto& d = t.AddComponent<DiscoTexture>();
      d.textures = textures;
      d.floor = &floor;
      d.rendi = &r;
      // Tiles are listed column by column, so the one in column 2 and row 1 has index 2 * 4 + 1 =
      // 9.
      floor.tiles.emplace_back(&d);
    }
  }
}

// --- icicles ---------------------------------------------------------------------------------

GameObject& IcicleRainTemplate(World& world, const StageLook& look) {
  // Two templates chained together: the rain spawner points at the single icicle, so the icicle is
  // completed first.
  GameObject& icicle = world.CreateTemplate(std::string(look.name) + "_Icicle");
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.f, 0.f}, {0.9f, 2.6f, 0.9f}, Color{0.8f, 0.92f, 1.f});
  b.AddBox({0.f, -1.7f, 0.f}, {0.45f, 0.9f, 0.45f}, Color{0.9f, 0.97f, 1.f});
  Draw(icicle, b, "Icicle");
  icicle.SetLayer(kHurtLayer);
  icicle.AddComponent<Rigidbody>().mass = 1.f;
  icicle.AddComponent<BoxCollider>().size = {0.9f, 3.4f, 0.9f};
  icicle.AddComponent<IcicleCount>();
  // Broken off, it drops fast and tumbles a little.
  auto& fall = icicle.AddComponent<PushAndTurn>();
  fall.pushDir = -kVecUp;
  fall.pushPower = 6.f;
  fall.turnAxis = kVecForward;
  fall.turnPower = 2.f;
  // The push is given as a change of speed, 6 units a second downwards, so the start of the fall
  // does not depend on the icicle's mass.
  fall.forceMode = ForceMode::VelocityChange;
  icicle.AddComponent<DestroyAfter>().delay = 3.f;

  GameObject& rain = world.CreateTemplate(std::string(look.name) + "_IcicleRain");
  auto& r = rain.AddComponent<IcicleRain>();
  r.icicle = &icicle;
  return rain;
}

void AddIcicles(World& world, GameObject& tile, StagePopulate& populate, const StageLook& look) {
  // The master has neither mesh nor collider, so no car can touch it. It holds the spawner, and
  // the marks, which carry the same component without isMaster, refer to it.
  GameObject& masterGo = Child(world, tile, "IcicleMaster", {0.f, 0.f, 0.f});
  auto& master = masterGo.AddComponent<TriggerIcicleDrop>();
  master.isMaster = true;
  master.icicleSpawner = &IcicleRainTemplate(world, look);
  populate.allChildren.emplace_back(&masterGo);
  BoxMeshBuilder mark;
  for (int i = 0; i < 4; ++i) {
    // Four bars through one centre, 45 degrees apart, make a star with eight arms.
    mark.AddBox(BoxPart{{0.f, 0.08f, 0.f},
                        {4.f, 0.08f, 0.8f},
                        QuatFromEuler({0.f, i * 45.f, 0.f}),
                        Color{0.55f, 0.85f, 1.f}});
  }
  const MeshPtr markMesh = mark.Build("IcicleMark");
  for (const Vec3 at : {Vec3{0.f, 0.f, -20.f}, Vec3{20.f, 0.f, 0.f}, Vec3{-20.f, 0.f, 0.f}}) {
    GameObject& part = Child(world, tile, "IcicleMark", at);
    part.AddComponent<MeshRenderer>(markMesh, Glow(Color{0.5f, 0.85f, 1.f, 1.f})).castShadows =
        false;
    // Wider than the mark itself, 6 against 4, so a car need only clip the star to set it off.
    TriggerBox(part, {0.f, 1.f, 0.f}, {6.f, 2.f, 6.f});
    part.AddComponent<TriggerIcicleDrop>().master = &master;
    populate.allChildren.emplace_back(&part);
  }
}

// --- sleeping creatures ---------------------------------------------------------------

struct CreatureLook {
  const char* name;
  Color fur, detail;
  float scale;
};

// Every measure is multiplied by the scale, so one set of numbers serves creatures of any size. At
// scale 1.4 the lying body is 2.52 high, while the standing head reaches about 6.
void CreatureBoxes(BoxMeshBuilder& b, const CreatureLook& c, bool standing) {
  const float s = c.scale;
  if (standing) {
    b.AddBox({0.f, 2.2f * s, 0.f}, {3.f * s, 2.6f * s, 4.2f * s}, c.fur);
    b.AddBox({0.f, 3.4f * s, 2.6f * s}, {2.f * s, 1.8f * s, 1.8f * s}, c.fur);
    b.AddBox({0.f, 3.4f * s, 3.6f * s}, {0.9f * s, 0.7f * s, 0.5f * s}, c.detail);
    // Eyes on top of the head and a ridge down the back: what reads from above.
    for (float x : {-0.5f, 0.5f})
      b.AddBox({x * s, 4.35f * s, 3.1f * s}, {0.45f * s, 0.12f * s, 0.45f * s}, kWhite);
    for (float z : {-1.4f, 0.f, 1.4f})
      b.AddBox({0.f, 3.6f * s, z * s}, {0.7f * s, 0.3f * s, 0.8f * s}, c.detail);
    for (float x : {-1.f, 1.f}) {
      for (float z : {-1.4f, 1.4f})
        b.AddBox({x * s, 0.5f * s, z * s}, {0.9f * s, 1.4f * s, 0.9f * s}, c.fur);
    }
  } else {
    b.AddBox({0.f, 0.9f * s, 0.f}, {3.2f * s, 1.8f * s, 4.4f * s}, c.fur);
    b.AddBox({0.f, 0.8f * s, 2.8f * s}, {2.f * s, 1.5f * s, 1.6f * s}, c.fur);
    b.AddBox({0.f, 2.2f * s, 2.8f * s}, {0.5f * s, 0.5f * s, 0.1f * s}, kWhite);  // "z"
  }
}

void AddSleeper(World& world, GameObject& tile, StagePopulate& populate, const CreatureLook& c,
                const char* unlock) {
  // The awake creature is a template and only the sleeping one is placed in the tile. The spot's
  // WakeUpRumbler is given both, together with the name it unlocks, and so has all it needs to
  // replace one with the other.
  GameObject& runner = world.CreateTemplate(std::string(c.name) + "_Awake");
  BoxMeshBuilder up;
  CreatureBoxes(up, c, true);
  Draw(runner, up, c.name);
  HurtingBody(runner, {0.f, 2.2f * c.scale, 0.5f * c.scale},
              {3.f * c.scale, 3.6f * c.scale, 5.f * c.scale});
  runner.AddComponent<Runner>();
  // Up in a cloud of dust.
  GameObject& dust = Child(world, runner, "WakeDust", Vec3{0.f});
  Burst puff;
  puff.count = 40;
  puff.radius = 3.f * c.scale;
  puff.speed = {3.f, 8.f};
  puff.life = {0.6f, 1.4f};
  puff.size = {2.f, 4.f};
  puff.sizeStart = 0.6f;
  puff.sizeEnd = 1.8f;
  puff.color = ColorRange(Color{0.72f, 0.64f, 0.52f, 1.f});
  puff.alphaKeys = {{0.8f, 0.f}, {0.f, 1.f}};
  puff.blend = BlendMode::Transparent;
  AddBurst(dust, puff);
  // Wrecks the pursuers it runs into.
  GameObject& jaws = Child(world, runner, "Jaws", Vec3{0.f});
  // The zone reaches further than the solid body: at scale 1.1 its front is at 3.85 against 3.3,
  // and it is wider by 0.55 on each side. A pursuer is thus in the jaws before it bumps into the
  // body.
  TriggerBox(jaws, {0.f, 1.5f, 2.f * c.scale}, {4.f * c.scale, 3.f, 3.f * c.scale});
  jaws.AddComponent<TriggerKiller>().mask = kPursuersAndDebris;
  // It tires after a while; the stage wakes another next time round.
  runner.AddComponent<DestroyAfter>().delay = 45.f;

  GameObject& spot = Child(world, tile, "SleepingCreature", {18.f, 0.f, 0.f});
  // A yaw of -90 turns the creature's forward axis to -x, so from its place on the +x road it
  // faces the crossing.
  spot.transform.SetLocalRotation(QuatFromEuler({0.f, -90.f, 0.f}));
  GameObject& sleeper = Child(world, spot, "Asleep", Vec3{0.f});
  BoxMeshBuilder down;
  CreatureBoxes(down, c, false);
  Draw(sleeper, down, c.name);
  auto& wake = spot.AddComponent<WakeUpRumbler>();
  wake.runnerTemplate = &runner;
  wake.unlockName = unlock;
  wake.sleeper = &sleeper;
  auto& near = spot.AddComponent<SphereCollider>();
  near.isTrigger = true;
  // A radius of 7 spans the road's whole width: even at the edge, 5 from the middle, the zone is
  // still almost 10 long, so a car cannot pass beside it.
  near.radius = 7.f;
  // It is the spot that goes on the list and not the sleeper, so the trigger and the creature are
  // handled together.
  populate.allChildren.emplace_back(&spot);
}

// The cemetery's graves in the +x+z corner: driving in among them lets three
// ghosts out and a lost soul that walks away with the pursuers after it for a
// while; a wisp drifts about the graves.
GameObject& LostSoulTemplate(World& world) {
  GameObject& soul = world.CreateTemplate("LostSoul");
  BoxMeshBuilder b;
  b.AddBox({0.f, 1.1f, 0.f}, {1.f, 2.2f, 1.f}, kWhite);
  b.AddBox({0.f, 2.6f, 0.f}, {0.8f, 0.8f, 0.8f}, kWhite);
  Draw(soul, b, "LostSoul", Glow(Color{0.55f, 0.75f, 1.f, 1.f}));
  // The soul is given no collider here, so it is something to follow and not something to hit. It
  // removes itself after 12 s.
  soul.AddComponent<WanderMovement>().speed = 6;
  soul.AddComponent<SetAsTarget>();
  soul.AddComponent<DestroyAfter>().delay = 12.f;
  return soul;
}

void AddGhostGraves(World& world, GameObject& tile) {
  GameObject& graves = Child(world, tile, "GhostGraves", {19.f, 0.f, 19.f});
  // The zone covers 8 to 30 on both axes and so begins 3 units beyond the road edges at 5. Driving
  // past on the road does not disturb the graves; a car has to turn in among them.
  TriggerBox(graves, {0.f, 1.5f, 0.f}, {22.f, 3.f, 22.f});
  auto& release = graves.AddComponent<GhostGraves>();
  release.ghostTemplate = &GhostAttackerTemplate(world);
  release.graveSpots = {{-8.f, 1.f, -6.f}, {2.f, 1.f, 0.f}, {7.f, 1.f, 6.f}};
  release.soulTemplate = &LostSoulTemplate(world);

  // The wisp hangs under the tile and beside the graves object, so it does not depend on what the
  // release does with that object.
  GameObject& wisp = Child(world, tile, "GraveWisp", {19.f, 0.f, 19.f});
  BoxMeshBuilder b;
  b.AddBox({0.f, 1.6f, 0.f}, {0.6f, 0.6f, 0.6f}, kWhite);
  Draw(wisp, b, "GraveWisp", Glow(Color{0.6f, 0.9f, 0.7f, 1.f}));
  wisp.AddComponent<Wander>().radius = 8.f;
}

// --- UFO houses and the silo ------------------------------------------------------------

void AddRocketHouse(World& world, GameObject& tile, Vec3 plateAt, Vec3 houseAt) {
  GameObject& launcherGo = Child(world, tile, "RocketHousePlate", plateAt);
  // Only the drawn plate is animated. The trigger sits on the launcher object above it in the
  // hierarchy and keeps still while the plate is pressed down.
  GameObject& plate = Child(world, launcherGo, "Plate", Vec3{0.f});
  BoxMeshBuilder p;
  p.AddBox({0.f, 0.08f, 0.f}, {6.f, 0.12f, 6.f}, Color{0.9f, 0.2f, 0.2f});
  p.AddBox({0.f, 0.15f, 0.f}, {3.f, 0.06f, 3.f}, kWhite);
  Draw(plate, p, "RocketPlate").castShadows = false;
  auto& plateAnim = plate.AddComponent<AnimMover>();
  plateAnim.targetCoordinate = -0.1f;
  plateAnim.settings = MakeAnimSettings(0.15f, false);
  // Two loops in Yoyo mode are one press: the first takes the plate down to -0.1 and the second
  // brings it back up.
  plateAnim.settings.loopCount = 2;
  plateAnim.settings.myLoop = LoopType::Yoyo;
  plateAnim.settings.autoKill = false;
  plateAnim.startPaused = true;
  TriggerBox(launcherGo, {0.f, 1.f, 0.f}, {6.f, 2.f, 6.f});

  GameObject& houseRoot = Child(world, tile, "RocketHouseBase", houseAt);
  // The house is a child at zero under a fixed base, so its flight can be written as local
  // movement wherever the base stands.
  GameObject& houseGo = Child(world, houseRoot, "RocketHouse", Vec3{0.f});
  BoxMeshBuilder h;
  h.AddBox({0.f, 1.6f, 0.f}, {3.6f, 3.2f, 3.6f}, Color{0.85f, 0.8f, 0.7f});
  h.AddBox({0.f, 3.5f, 0.f}, {5.2f, 0.5f, 5.2f}, Color{0.6f, 0.65f, 0.72f});  // the saucer rim
  h.AddBox({0.f, 4.2f, 0.f}, {2.f, 1.f, 2.f}, Color{0.5f, 0.95f, 0.6f});
  h.AddBox({0.f, 1.f, 1.81f}, {1.f, 2.f, 0.05f}, Color{0.4f, 0.25f, 0.15f});
  Draw(houseGo, h, "RocketHouse");
  auto& box = houseGo.AddComponent<BoxCollider>();
  box.center = {0.f, 1.6f, 0.f};
  box.size = {3.6f, 3.2f, 3.6f};
  auto& house = houseGo.AddComponent<RocketHouse>();
  // Under the house and not its base, so the flame travels with the house, as the house's collider
  // does.
  GameObject& flame = Child(world, houseGo, "Thrust", Vec3{0.f});
  Burst f;
  f.rate = 80.f;
  f.duration = 3.f;
  f.radius = 1.5f;
  f.speed = {3.f, 8.f};
  f.life = {0.3f, 0.7f};
  f.size = {1.f, 2.2f};
  f.colorKeys = {{{1.f, 0.9f, 0.5f, 1.f}, 0.f}, {{1.f, 0.4f, 0.1f, 1.f}, 1.f}};
  f.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  f.gravity = 1.f;
  auto& thrust = AddBurst(flame, f);

  // This links everything up: the trigger on this object, the house to launch, the plate to press
  // and the flame to light. The particle system comes from AddBurst on the line before, so the
  // flame has to be built first.
  auto& launcher = launcherGo.AddComponent<RocketHouseLauncher>();
  launcher.house = &house;
  launcher.triggerAnim = &plateAnim;
  launcher.particles.emplace_back(&thrust);
}

void AddMissileSilo(World& world, GameObject& tile, const StageLook& look) {
  GameObject& siloGo = Child(world, tile, "MissileSilo", {0.f, 0.f, -19.f});
  auto& silo = siloGo.AddComponent<MissileSilo>();
  silo.dustTemplate = &DustTemplate(world, look);
  BoxMeshBuilder pit;
  // The pit is a dark sheet only 0.04 thick, laid under the doors so that the ground seems open
  // once they part.
  pit.AddBox({0.f, 0.02f, 0.f}, {8.f, 0.04f, 8.f}, Color{0.2f, 0.2f, 0.22f});
  Draw(Child(world, siloGo, "Pit", Vec3{0.f}), pit, "SiloPit").castShadows = false;
  for (float side : {-1.f, 1.f}) {
    GameObject& door = Child(world, siloGo, "Door", {side * 2.f, 0.f, 0.f});
    BoxMeshBuilder d;
    d.AddBox({0.f, 0.1f, 0.f}, {4.f, 0.12f, 8.f}, Color{0.45f, 0.5f, 0.42f});
    d.AddBox({0.f, 0.18f, 0.f}, {0.3f, 0.05f, 6.f}, Color{0.9f, 0.8f, 0.1f});
    Draw(door, d, "SiloDoor").castShadows = false;
    auto& m = door.AddComponent<AnimMover>();
    m.chosenAxis = AnimMover::X;
    // Each door is 4 wide and starts at 2 from the middle, so the closed pair meets at 0. At 6.2
    // the inner edge stands at 4.2, which clears the pit's edge at 4. Multiplying by side sends
    // the two opposite ways.
    m.targetCoordinate = side * 6.2f;
    m.settings = MakeAnimSettings(0.7f, false);
    m.settings.loopCount = 1;
    m.settings.autoKill = false;
    m.startPaused = true;
    silo.siloDoors.emplace_back(&m);
  }
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the x side and i < 2 the z side, giving one missile at each corner of
    // a square. They wait 4 units below the ground.
    GameObject& missile =
        Child(world, siloGo, "Missile", {i % 2 ? 1.5f : -1.5f, -4.f, i < 2 ? 1.5f : -1.5f});
    BoxMeshBuilder b;
    b.AddBox({0.f, 2.f, 0.f}, {0.8f, 4.f, 0.8f}, Color{0.9f, 0.9f, 0.92f});
    b.AddBox({0.f, 4.4f, 0.f}, {0.5f, 0.8f, 0.5f}, Color{0.9f, 0.2f, 0.2f});
    b.AddBox({0.f, 0.3f, 0.f}, {1.6f, 0.6f, 0.3f}, Color{0.3f, 0.3f, 0.3f});
    Draw(missile, b, "Missile");
    auto& m = missile.AddComponent<AnimMover>();
    m.targetCoordinate = 70.f;
    // The settings run from 1.6 for the first missile to 2.05 for the last, so the four do not
    // rise in step. InQuad starts them slowly and lets them gather speed.
    m.settings = MakeAnimSettings(1.6f + 0.15f * i, false);
    m.settings.loopCount = 1;
    m.settings.myEase = Ease::InQuad;
    m.settings.autoKill = false;
    m.startPaused = true;
    // The exhaust is a child of the missile and trails it on the way up; its long duration of 600
    // outlasts the flight.
    GameObject& trail = Child(world, missile, "Exhaust", Vec3{0.f});
    Burst t;
    t.rate = 60.f;
    t.duration = 600.f;
    t.radius = 0.3f;
    t.speed = {0.5f, 2.f};
    t.life = {0.5f, 1.f};
    t.size = {0.8f, 1.6f};
    t.color = ColorRange(Color{0.9f, 0.88f, 0.85f, 1.f});
    t.alphaKeys = {{0.8f, 0.f}, {0.f, 1.f}};
    t.blend = BlendMode::Transparent;
    AddBurst(trail, t).playOnAwake = true;
    silo.missiles.emplace_back(&m);
  }
  // The sand mound that hides it.
  GameObject& sand = Child(world, siloGo, "Sand", Vec3{0.f});
  BoxMeshBuilder s;
  s.AddBox({0.f, 0.25f, 0.f}, {8.6f, 0.5f, 8.6f}, look.groundVariant);
  s.AddBox({0.f, 0.6f, 0.f}, {6.f, 0.3f, 6.f}, look.ground);
  // Draw returns the renderer it added, and the silo keeps its address, so the silo can act on the
  // mound's drawing directly.
  silo.sand.emplace_back(&Draw(sand, s, "SiloSand"));
  TriggerBox(siloGo, {0.f, 1.f, 0.f}, {8.f, 2.f, 8.f});
}

// --- the rock giant ---------------------------------------------------------------------------

void RockBoxes(BoxMeshBuilder& b, bool awake) {
  const Color rock{0.5f, 0.46f, 0.42f}, dark{0.36f, 0.33f, 0.3f}, eyes{1.f, 0.55f, 0.1f};
  // The heap shares the standing giant's rock and dark colours, so the two read as the same
  // creature. It is 4.3 high at most, against 12.2 for the top of the giant's head.
  if (!awake) {
    b.AddBox({0.f, 1.6f, 0.f}, {7.f, 3.2f, 6.f}, rock);
    b.AddBox({1.5f, 3.6f, 0.5f}, {3.f, 1.4f, 3.f}, dark);
    b.AddBox({-2.5f, 0.8f, 2.5f}, {2.f, 1.6f, 2.f}, dark);
    return;
  }
  b.AddBox({0.f, 6.5f, 0.f}, {7.f, 6.f, 4.5f}, rock);      // chest
  b.AddBox({0.f, 10.8f, 0.4f}, {3.6f, 2.8f, 3.2f}, dark);  // head
  // The head's front face lies at z 2.0, and an eye 0.1 deep centred on 2.05 sits right on it.
  b.AddBox({-0.8f, 11.2f, 2.05f}, {0.7f, 0.5f, 0.1f}, eyes);
  b.AddBox({0.8f, 11.2f, 2.05f}, {0.7f, 0.5f, 0.1f}, eyes);
  for (float s : {-1.f, 1.f}) {
    b.AddBox({s * 5.f, 6.f, 0.5f}, {2.6f, 6.5f, 2.6f}, dark);   // arms
    b.AddBox({s * 5.2f, 2.4f, 1.f}, {3.2f, 2.2f, 3.2f}, rock);  // fists
    b.AddBox({s * 2.f, 1.8f, 0.f}, {2.8f, 3.6f, 3.f}, dark);    // legs
  }
}

void AddRockKing(World& world, GameObject& tile, StagePopulate& populate, const StageLook& look) {
  GameObject& giant = world.CreateTemplate("RockKing");
  // The drawing, the solid and the stomp zone all hang under Body, and the king is given that one
  // object. Whatever moves the body takes its colliders along, and the root can stay where the
  // giant was spawned.
  GameObject& body = Child(world, giant, "Body", Vec3{0.f});
  BoxMeshBuilder up;
  RockBoxes(up, true);
  Draw(body, up, "RockKing");
  HurtingBody(body, {0.f, 6.f, 0.f}, {8.f, 12.f, 5.f});
  GameObject& stomp = Child(world, body, "Stomp", Vec3{0.f});
  TriggerBox(stomp, {0.f, 2.f, 0.f}, {10.f, 4.f, 8.f});
  stomp.AddComponent<TriggerKiller>().mask = kPursuersAndDebris;
  auto& king = giant.AddComponent<RockKing>();
  king.body = &body;
  GameObject& rubble = DustTemplate(world, look);
  // Adds to the template made for this king alone. The flash and the chips are children of the
  // dust, so the 1.6 s set on the dust bounds their stay as well.
  AddRockRubble(world, rubble);
  king.dustTemplate = &rubble;

  // The sleeping rock in the middle of the arena.
  const Vec3 arena{19.f, 0.f, 19.f};
  GameObject& triggerGo = Child(world, tile, "RockKingTrigger", arena);
  GameObject& rock = Child(world, triggerGo, "SleepingRock", Vec3{0.f});
  BoxMeshBuilder down;
  RockBoxes(down, false);
  Draw(rock, down, "SleepingRock");
  // It wakes as a car comes by the arena on either road.
  auto& near = triggerGo.AddComponent<SphereCollider>();
  near.isTrigger = true;
  // From the arena's middle at 19 the ball reaches in to 2, which is 3 units over the near edge of
  // either road. A car on the near side wakes the giant, while one on the far side of the road
  // stays out of reach.
  near.radius = 17.f;
  auto& trigger = triggerGo.AddComponent<RockKingTrigger>();
  trigger.statisti = &rock;
  trigger.rockKingTemplate = &giant;
  // The list takes the rock and not the trigger object, since the rock is the part that has to be
  // there again for the next visit.
  populate.allChildren.emplace_back(&rock);
}

// --- the Zarvocalypse beacon ------------------------------------------------------------------

void AddZarvocalypse(World& world, GameObject& tile, StagePopulate& populate) {
  const Vec3 pad{19.f, 0.f, 19.f};
  GameObject& beacon = Child(world, tile, "ZarvocalypseBeacon", pad);
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.4f, 0.f}, {3.f, 0.8f, 3.f}, Color{0.25f, 0.25f, 0.3f});
  b.AddBox({0.f, 2.2f, 0.f}, {1.f, 3.f, 1.f}, Color{1.f, 0.35f, 0.2f});
  Draw(beacon, b, "Beacon", Glow(Color{1.f, 0.4f, 0.25f, 1.f}));
  auto& near = beacon.AddComponent<SphereCollider>();
  near.isTrigger = true;
  // The beacon stands 14 units from the nearest road edges and its zone reaches only 4, so a car
  // has to leave the road to start the mode.
  near.radius = 4.f;
  Burst glow;
  glow.rate = 25.f;
  glow.duration = 600.f;
  glow.radius = 0.6f;
  glow.shape = EmitShape::Cone;
  glow.coneAngle = 10.f;
  glow.speed = {3.f, 6.f};
  glow.life = {0.5f, 1.f};
  glow.size = {0.4f, 0.8f};
  glow.color = ColorRange(Color{1.f, 0.45f, 0.2f, 1.f});
  auto& beam = AddBurst(beacon, glow);
  beam.playOnAwake = true;
  auto& trigger = beacon.AddComponent<TriggerZarvocalypse>();
  // The beacon's own glow is handed over as well, so the trigger can act on it when it is set off.
  trigger.myParticles = &beam;
  for (const Vec3 at :
       {Vec3{-9.f, 0.f, -9.f}, Vec3{9.f, 0.f, -9.f}, Vec3{-9.f, 0.f, 9.f}, Vec3{9.f, 0.f, 9.f}}) {
    // The fires stand round the pad at (10, 10), (28, 10), (10, 28) and (28, 28) in x and z. They
    // hang under the tile and not the beacon, so they can burn on even if the beacon is switched
    // off.
    GameObject& fire = Child(world, tile, "ZarvocalypseFire", pad + at);
    Burst f;
    // Tall flames that keep their colour (added up, a crowd of them turns white).
    f.rate = 60.f;
    f.duration = 20.f;
    f.radius = 1.4f;
    f.shape = EmitShape::Cone;
    f.coneAngle = 12.f;
    f.speed = {6.f, 12.f};
    f.life = {0.5f, 1.f};
    f.size = {1.6f, 3.f};
    f.sizeEnd = 0.4f;
    f.colorKeys = {{{1.f, 0.75f, 0.2f, 1.f}, 0.f}, {{0.85f, 0.15f, 0.03f, 1.f}, 1.f}};
    f.alphaKeys = {{0.95f, 0.f}, {0.f, 1.f}};
    f.blend = BlendMode::Transparent;
    // Only the address of each fire is stored here; the trigger decides when the flames start, and
    // each burst is set to last 20 s.
    trigger.zarvocalypseFire.emplace_back(&AddBurst(fire, f));
  }
  populate.allChildren.emplace_back(&beacon);
  // The stage's sun turns red while the mode runs.
  tile.AddComponent<ZarvocalypseLight>();
}

// --- traps, lanes and gates --------------------------------------------------------------------

void AddSpearTrap(World& world, GameObject& tile, Vec3 at, float yaw) {
  GameObject& trapGo = Child(world, tile, "SpearTrap", at);
  // Turning the root turns the plate, the trigger and the spears together, so the parts below are
  // all laid out for a road along z.
  trapGo.transform.SetLocalRotation(QuatFromEuler({0.f, yaw, 0.f}));
  GameObject& plate = Child(world, trapGo, "Plate", Vec3{0.f});
  BoxMeshBuilder p;
  p.AddBox({0.f, 0.06f, 0.f}, {5.f, 0.1f, 3.f}, Color{0.55f, 0.45f, 0.3f});
  for (float x : {-1.6f, 0.f, 1.6f})
    p.AddBox({x, 0.12f, 0.f}, {0.3f, 0.04f, 2.4f}, Color{0.3f, 0.25f, 0.2f});
  Draw(plate, p, "TrapPlate").castShadows = false;
  auto& plateAnim = plate.AddComponent<AnimMover>();
  plateAnim.targetCoordinate = -0.1f;
  plateAnim.settings = MakeAnimSettings(0.1f, false);
  plateAnim.settings.loopCount = 1;
  plateAnim.settings.autoKill = false;
  plateAnim.startPaused = true;
  TriggerBox(trapGo, {0.f, 1.f, 0.f}, {5.f, 2.f, 3.f});
  auto& trap = trapGo.AddComponent<SpearTrap>();
  trap.triggerAnim = &plateAnim;
  // The spears rise from a row just behind the plate, across the road.
  GameObject& spears = Child(world, trapGo, "Spears", {0.f, -3.2f, -4.f});
  BoxMeshBuilder s;
  for (int i = 0; i < 7; ++i) {
    const float x = -4.2f + i * 1.4f;
    s.AddBox({x, 1.2f, 0.f}, {0.3f, 2.4f, 0.3f}, Color{0.55f, 0.5f, 0.45f});
    s.AddBox({x, 2.65f, 0.f}, {0.18f, 0.5f, 0.18f}, Color{0.85f, 0.85f, 0.9f});
  }
  Draw(spears, s, "Spears");
  // The killing zone moves with the spears. While they are down it lies between -3.2 and -0.2,
  // wholly below the road, so it can catch nothing until they rise.
  TriggerBox(spears, {0.f, 1.5f, 0.f}, {9.f, 3.f, 1.2f});
  spears.AddComponent<TriggerKiller>().mask = kPursuersAndDebris;
  auto& rise = spears.AddComponent<AnimMover>();
  rise.targetCoordinate = 0.f;
  rise.settings = MakeAnimSettings(0.12f, false);
  rise.settings.loopCount = 1;
  // OutBack shoots a little past the target and settles back, which makes the spears seem to snap
  // up.
  rise.settings.myEase = Ease::OutBack;
  rise.settings.autoKill = false;
  rise.startPaused = true;
  // The mover starts paused, so the spears stay hidden until the trap that lists them sets them
  // off.
  trap.spears.emplace_back(&rise);
}

void AddSpeedLanes(World& world, GameObject& tile) {
  BoxMeshBuilder chevrons;
  for (int i = 0; i < 3; ++i) {
    const float z = -2.f + i * 2.f;
    // Two bars turned 35 degrees opposite ways meet in a V. Their outer ends lie further back, so
    // the V points along the lane's own forward axis, +z before turning.
    for (float s : {-1.f, 1.f}) {
      chevrons.AddBox(BoxPart{{s * 1.1f, 0.07f, z},
                              {2.6f, 0.06f, 0.6f},
                              QuatFromEuler({0.f, s * 35.f, 0.f}),
                              Color{1.f, 0.85f, 0.1f}});
    }
  }
  const MeshPtr mesh = chevrons.Build("SpeedArrows");
  // All four lanes look alike, so one mesh and one material serve them all.
  const MaterialPtr glow = Glow(Color{1.f, 0.8f, 0.2f, 1.f});
  struct Lane {
    Vec3 at;
    float yaw;
  };
  // Each yaw turns the arrow away from the crossing: the lane at z -16 is turned by 180 and points
  // to -z, and the one at x 16 is turned by 90 and points to +x.
  for (const Lane l : {Lane{{0.f, 0.f, 16.f}, 0.f}, Lane{{0.f, 0.f, -16.f}, 180.f},
                       Lane{{16.f, 0.f, 0.f}, 90.f}, Lane{{-16.f, 0.f, 0.f}, -90.f}}) {
    GameObject& arrow = Child(world, tile, "SpeedLane", l.at);
    arrow.transform.SetLocalRotation(QuatFromEuler({0.f, l.yaw, 0.f}));
    arrow.AddComponent<MeshRenderer>(mesh, glow).castShadows = false;
    TriggerBox(arrow, {0.f, 1.f, 0.f}, {8.f, 2.f, 7.f});
    arrow.AddComponent<TurboArrow>();
  }
}

void AddCheckpoints(World& world, GameObject& tile, StagePopulate& populate,
                    const StageLook& look) {
  for (const float yaw : {0.f, 90.f, 180.f, 270.f}) {
    // The gate is only a pivot at the crossing. With the frame 26 out along its forward axis, the
    // four yaws alone put a frame on each road: yaw 90 lands it at (26, 0, 0), already facing
    // across that road.
    GameObject& gate = Child(world, tile, "Checkpoint", Vec3{0.f});
    gate.transform.SetLocalRotation(QuatFromEuler({0.f, yaw, 0.f}));
    GameObject& frame = Child(world, gate, "Frame", {0.f, 0.f, 26.f});
    BoxMeshBuilder f;
    // The inner faces of the posts are at 5.3, just outside the road edge at 5, so they do not
    // narrow the way through.
    for (float s : {-1.f, 1.f}) f.AddBox({s * 5.6f, 2.f, 0.f}, {0.6f, 4.f, 0.6f}, look.low);
    Draw(frame, f, "CheckpointFrame");
    GameObject& lamps = Child(world, frame, "Lights", Vec3{0.f});
    BoxMeshBuilder l;
    l.AddBox({0.f, 4.2f, 0.f}, {12.f, 0.6f, 0.6f}, kWhite);
    // The lamp bar is built white and takes its colour from a material made for this gate alone,
    // so a gate can change its lights without the other three following.
    Draw(lamps, l, "CheckpointLights", MakeMaterial(look.accent));
    TriggerBox(frame, {0.f, 1.5f, 0.f}, {10.f, 3.f, 2.f});
    // The bar is drawn under a separate child so that the lights component gets a renderer holding
    // only the lamps and not the posts.
    frame.AddComponent<CheckpointLights>().lights = lamps.GetComponent<MeshRenderer>();
    populate.allChildren.emplace_back(&frame);
  }
}

// --- lightning ----------------------------------------------------------------------------------

// A bolt that strikes around the car, and what it wrecks where it lands.
GameObject& AddLightning(World& world, GameObject& parent, const char* name) {
  GameObject& bolt = world.CreateObject(name, &parent);
  auto& line = bolt.AddComponent<LineRenderer>();
  line.startWidth = 0.9f;
  line.endWidth = 0.3f;
  line.SetColors(Color{0.95f, 0.97f, 1.f, 1.f}, Color{0.6f, 0.75f, 1.f, 0.8f});
  line.SetMaterial(Glow(kWhite));
  auto& salama = bolt.AddComponent<Salama>();
  salama.minLineWidth = 2.2f;  // a bolt that reads from the high camera
  // The strike zone is always present but starts out at kParked; the bolt holds its address as
  // destroyer and can bring it to where it lands.
  GameObject& strike = Child(world, bolt, "StrikePoint", Salama::kParked);
  auto& zone = strike.AddComponent<SphereCollider>();
  zone.isTrigger = true;
  zone.radius = 3.5f;
  strike.AddComponent<TriggerKiller>().mask = kPursuersAndDebris;
  salama.destroyer = &strike;
  return bolt;
}

void AddLightningRod(World& world, GameObject& tile) {
  // The rod stands 7 units in from both road edges, and the trigger round its foot reaches 4.5, so
  // a car on the road is not yet close enough to count as under it.
  GameObject& rod = Child(world, tile, "LightningRod", {12.f, 0.f, 12.f});
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.3f, 0.f}, {2.f, 0.6f, 2.f}, Color{0.35f, 0.35f, 0.38f});
  b.AddBox({0.f, 5.f, 0.f}, {0.35f, 10.f, 0.35f}, Color{0.7f, 0.65f, 0.5f});
  b.AddBox({0.f, 10.2f, 0.f}, {0.8f, 0.4f, 0.8f}, Color{0.9f, 0.8f, 0.3f});
  Draw(rod, b, "LightningRod");
  auto& pole = rod.AddComponent<BoxCollider>();
  // The solid is 1 wide although the pole is drawn at 0.35, which keeps a fast car from slipping
  // past so thin a post.
  pole.center = {0.f, 5.f, 0.f};
  pole.size = {1.f, 10.f, 1.f};
  rod.AddComponent<ThunderTarget>();
  AddBallLightning(world, rod, {0.f, 11.6f, 0.f});
  GameObject& ring = Child(world, rod, "Struck", Vec3{0.f});
  auto& zone = ring.AddComponent<SphereCollider>();
  zone.isTrigger = true;
  zone.radius = 4.5f;
  ring.AddComponent<AchievementThunderstruck>();
}

// --- weather ------------------------------------------------------------------------------------

GameObject& Precipitation(World& world, const std::string& name, Color c, float rate, float fall,
                          float size) {
  GameObject& go = world.CreateTemplate(name);
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.loop = true;
  ps.playOnAwake = true;
  ps.duration = 5.f;
  ps.rateOverTime = rate;
  // The cap leaves room for every living particle: at a rate of 160 and the longest life of 3.5 s
  // there are about 560 alive, and the cap is 656. A cap below that would thin the fall out at
  // intervals.
  ps.maxParticles = static_cast<int>(rate * 4.f) + 16;
  ps.shape = EmitShape::Sphere;
  ps.shapeRadius = 30.f;
  ps.startSpeed = FloatRange(0.f, 0.5f);
  ps.startLifetime = FloatRange(2.5f, 3.5f);
  ps.startSize = FloatRange(size * 0.6f, size);
  ps.startColor = ColorRange(c);
  // Particles start almost at rest, so this factor makes the difference between weathers: 0.08
  // lets snow drift down and 2.6 makes rain streak.
  ps.gravityModifier = fall;
  // In world space the flakes and drops already in the air stay where they are when the emitter
  // moves, instead of being dragged along with it.
  ps.simulationSpace = SimulationSpace::World;
  auto m = MakeMaterial(kWhite, BlendMode::Transparent);
  m->unlit = true;
  ps.SetMaterial(std::move(m));
  return go;
}

}  // namespace

// Each case returns by itself and there is no default, so a SetPiece value added without a case
// here would put nothing on the tile.
void AddTileSetPiece(World& world, GameObject& tile, StagePopulate& populate, const StageLook& look,
                     SetPiece piece) {
  switch (piece) {
    case SetPiece::None:
      return;
    case SetPiece::DanceFloor:
      AddDanceFloor(world, tile, look);
      return;
    case SetPiece::Icicles:
      AddIcicles(world, tile, populate, look);
      return;
    case SetPiece::SleepingBear:
      AddSleeper(world, tile, populate,
                 {"Bear", Color{0.42f, 0.28f, 0.18f}, Color{0.15f, 0.1f, 0.08f}, 1.1f}, "SLICE");
      return;
    case SetPiece::HauntedCemetery:
      // The cemetery is the sleeping bear's tile with graves added. The inner call ends in the
      // SleepingBear case, so this goes one level deep.
      AddTileSetPiece(world, tile, populate, look, SetPiece::SleepingBear);
      AddGhostGraves(world, tile);
      return;
    case SetPiece::Rumbler:
      AddSleeper(world, tile, populate,
                 {"Rumbler", Color{0.5f, 0.42f, 0.36f}, Color{0.9f, 0.5f, 0.1f}, 1.4f}, "SCRAP");
      AddFindersKeepersNook(world, tile);
      AddPaintedCars(world, tile);
      return;
    case SetPiece::RocketHouses:
      // The plate lies in the middle of the road, and the house stands beside it at 8.5. Its
      // saucer rim, 2.6 to each side, comes in to 5.9 and so stays clear of the road edge at 5.
      AddRocketHouse(world, tile, {0.f, 0.f, -18.f}, {8.5f, 0.f, -18.f});
      AddRocketHouse(world, tile, {18.f, 0.f, 0.f}, {18.f, 0.f, -8.5f});
      return;
    case SetPiece::MissileSilo:
      AddMissileSilo(world, tile, look);
      return;
    case SetPiece::RockKing:
      AddRockKing(world, tile, populate, look);
      return;
    case SetPiece::Zarvocalypse:
      AddZarvocalypse(world, tile, populate);
      return;
    case SetPiece::SpearTraps:
      // Traps stand on three of the roads; the fourth, towards -x, is where the boulder sets out
      // at x -28.
      AddSpearTrap(world, tile, {0.f, 0.f, 16.f}, 0.f);
      AddSpearTrap(world, tile, {16.f, 0.f, 0.f}, 90.f);
      AddSpearTrap(world, tile, {0.f, 0.f, -16.f}, 180.f);
      AddBoulder(world, tile, populate);
      // From the open -x+z corner, across the road along z.
      AddCannon(world, tile, {-20.f, 0.f, 8.f}, 90.f);
      return;
    case SetPiece::SpeedLanes:
      AddSpeedLanes(world, tile);
      return;
    case SetPiece::Checkpoints:
      AddCheckpoints(world, tile, populate, look);
      AddConesAndPosts(world, tile, populate);
      return;
    case SetPiece::LightningRod:
      AddLightningRod(world, tile);
      return;
    case SetPiece::Birds:
      AddBirds(world, tile, populate, {11.f, 0.f, -15.f}, 5);
      AddSwayingLamps(world, tile);
      return;
    case SetPiece::Grove:
      AddGrowers(world, tile, look);
      AddBirds(world, tile, populate, {10.f, 0.f, -16.f}, 4);
      // With radius 5 round (18, -17) the stones keep between x 13 and 23 and between z -22 and
      // -12, well off both roads.
      AddStoneRing(world, tile, look, {18.f, 0.f, -17.f}, 5, 7);
      return;
    case SetPiece::Minefield:
      AddMines(world, tile, populate);
      return;
    case SetPiece::SteppingStones:
      AddSteppingStones(world, tile, populate, look);
      return;
  }
}

// The flags are tested one by one, so a stage may have several kinds of weather at once or none.
// The sun needs no flag. look must be the stage's own entry and not a copy, because AddStageSun
// finds the sun by its address.
void AddStagePieces(World& world, GameObject& stageRoot, const StageLook& look) {
  const std::string name(look.name);
  AddStageSun(world, stageRoot, look);
  if (look.stagePieces & kSnowfall) {
    GameObject& go = world.CreateObject("Snowfall", &stageRoot);
    go.AddComponent<Snowfall>().snowTemplate =
        &Precipitation(world, name + "_Snow", Color{1.f, 1.f, 1.f, 0.9f}, 160.f, 0.08f, 0.45f);
  }
  if (look.stagePieces & kLightning) AddLightning(world, stageRoot, "Lightning");
  if (look.stagePieces & kRandomRain) {
    GameObject& go = world.CreateObject("RandomRain", &stageRoot);
    auto& rain = go.AddComponent<RandomRain>();
    // The storm is a template, so no rain falls at first. The shade is its child and therefore
    // comes and goes together with the drops.
    GameObject& storm =
        Precipitation(world, name + "_Rain", Color{0.3f, 0.4f, 0.85f, 0.85f}, 900.f, 2.6f, 0.42f);
    // Dark clouds between the view and the stage.
    GameObject& clouds = Child(world, storm, "StormShade", {0.f, 9.f, 0.f});
    BoxMeshBuilder shade;
    shade.AddBox({0.f, 0.f, 0.f}, {260.f, 0.1f, 260.f}, kWhite);
    auto shadeMat = MakeMaterial(Color{0.12f, 0.14f, 0.26f, 0.32f}, BlendMode::Transparent);
    shadeMat->unlit = true;
    // A sheet 260 wide overhead would darken the whole stage if it cast a shadow; as it is, it
    // only tints the view through it.
    Draw(clouds, shade, "StormShade", shadeMat).castShadows = false;
    rain.rainTemplate = &storm;
    GameObject& thunder = world.CreateTemplate(name + "_Thunder");
    // The same bolt as the stage's own lightning, but built inside a template, so it exists only
    // where RandomRain brings the thunder in.
    AddLightning(world, thunder, "Thunder");
    rain.thunderTemplate = &thunder;
  }
  if (look.stagePieces & kTornado) {
    GameObject& tornadoGo = world.CreateObject("Tornado", &stageRoot);
    tornadoGo.AddComponent<Tornado>();
    GameObject& funnel = Child(world, tornadoGo, "Funnel", Vec3{0.f});
    // A twisted funnel, dark at its foot and paler up where it widens, so that
    // from above it reads as a spinning cone rather than a stack of boxes.
    BoxMeshBuilder b;
    for (int i = 0; i < 14; ++i) {
      // Over the 14 boxes the width grows from 1.6 to 11.35 and the centre height from 0.7 to
      // 17.6. Each is turned 23 degrees further and set off centre on a small circle, which gives
      // the twist.
      const float w = 1.6f + i * 0.75f;
      const float shade = 0.36f + i * 0.022f;
      b.AddBox(BoxPart{{std::sin(i * 0.7f) * 0.5f, 0.7f + i * 1.3f, std::cos(i * 0.7f) * 0.5f},
                       {w, 1.1f, w},
                       QuatFromEuler({0.f, i * 23.f, 0.f}),
                       Color{shade, shade * 0.94f, shade * 0.86f, 1.f}});
    }
    auto m = MakeMaterial(Color{1.f, 1.f, 1.f, 0.85f}, BlendMode::Transparent);
    Draw(funnel, b, "Tornado", m).castShadows = false;
    // The spin is put on the funnel alone; the debris and the killing core hang under the root, so
    // they travel with the tornado but do not turn.
    funnel.AddComponent<Rotator>().speed = 400.f;
    Burst dust;
    dust.rate = 90.f;
    dust.duration = 600.f;
    dust.radius = 6.f;
    dust.speed = {3.f, 8.f};
    dust.life = {0.6f, 1.2f};
    dust.size = {1.5f, 3.f};
    dust.color = ColorRange(Color{0.7f, 0.62f, 0.5f, 1.f});
    dust.alphaKeys = {{0.7f, 0.f}, {0.f, 1.f}};
    dust.blend = BlendMode::Transparent;
    AddBurst(funnel, dust).playOnAwake = true;
    // Bits of the stage it tears up and flings out of its top.
    GameObject& debris = Child(world, tornadoGo, "Debris", {0.f, 2.f, 0.f});
    Burst bits;
    bits.rate = 50.f;
    bits.duration = 600.f;
    bits.radius = 2.5f;
    bits.shape = EmitShape::Cone;
    bits.coneAngle = 40.f;
    bits.speed = {8.f, 16.f};
    bits.life = {0.8f, 1.6f};
    bits.size = {0.4f, 0.9f};
    bits.gravity = 0.8f;
    bits.color = ColorRange(Color{0.3f, 0.26f, 0.2f, 1.f}, Color{0.55f, 0.45f, 0.3f, 1.f});
    bits.blend = BlendMode::Transparent;
    AddBurst(debris, bits).playOnAwake = true;
    GameObject& core = Child(world, tornadoGo, "Core", Vec3{0.f});
    auto& zone = core.AddComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.center = {0.f, 1.f, 0.f};
    // The core is far narrower than the funnel's top, so only what comes near the foot is wrecked,
    // not all that passes under the wide upper part.
    zone.radius = 3.f;
    core.AddComponent<TriggerKiller>().mask = kPursuersAndDebris;
  }
}

}  // namespace pursuit::content
