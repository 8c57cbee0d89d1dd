// The objects the powerups copy into the world when they fire: the laser and
// its trail, the grid, the amok aura, the sparkles of god and ghost mode, the
// flamethrower with its flames and fires, the oil slick, the helicopter, the
// blades, the electric coil and ring, the expanding wave, the barrage's bomb
// targets, and the ghost's skin. Each is made once as a template and ends by
// itself once copied; the pursuers and props are what they harm, never the car.
#include <cmath>
#include <vector>

#include "content/effects/effect_parts.h"
#include "content/effects/effect_templates.h"
#include "effects/blasts.h"
#include "effects/destroy_after.h"
#include "effects/fire_manager.h"
#include "effects/follow_player.h"
#include "effects/laser.h"
#include "effects/rings.h"
#include "effects/spin.h"
#include "effects/tesla_coil.h"
#include "effects/transformer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "vehicles/ai_car_modifier.h"
#include "vehicles/trace_position.h"
#include "world/collision_layers.h"
#include "world/destroy_delay_cs.h"
#include "world/effects/glow_fade.h"

namespace pursuit::content::effects {

namespace {

// What a weapon may harm: pursuers and props, never the player's car.
constexpr LayerMask kWeaponMask = LayerBit(pursuit::kPursuerLayer) | LayerBit(pursuit::kPropLayer);

constexpr Color kLaserRed{1.f, 0.12f, 0.08f, 1.f};
constexpr Color kElectric{0.55f, 0.9f, 1.f, 1.f};
constexpr Color kBolt{0.35f, 0.75f, 1.f, 1.f};  // deeper than the ring, to show on snow too
constexpr Color kWaveOrange{1.f, 0.6f, 0.1f, 1.f};

// Unlit, so the colour reads the same on a bright or dark ground.
MaterialPtr Glowing(Color c, BlendMode blend = BlendMode::Transparent) {
  auto m = MakeMaterial(c, blend);
  m->unlit = true;
  return m;
}

GameObject& NewPowerupObject(World& world, const char* name, float seconds) {
  GameObject& go = world.CreateTemplate(name);
  go.SetActive(false);
  if (seconds > 0.f) go.AddComponent<DestroyAfter>().delay = seconds;
  return go;
}

MeshRenderer& AddMesh(GameObject& go, MeshPtr mesh, MaterialPtr mat) {
  auto& mr = go.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  mr.castShadows = false;
  return mr;
}

LineRenderer& AddLine(GameObject& go, Color c, float width) {
  auto& line = go.AddComponent<LineRenderer>();
  line.useWorldSpace = true;
  line.startWidth = line.endWidth = width;
  line.SetColors(c, c);
  line.SetMaterial(Glowing(kWhite));
  return line;
}

ManualCollision& AddKillZone(GameObject& go, float radius) {
  auto& zone = go.AddComponent<ManualCollision>();
  zone.radius = radius;
  zone.maski = kWeaponMask;
  return zone;
}

// A glowing post that marks a ring's edge.
GameObject& MakePost(World& world, const char* name, Color c, float height) {
  GameObject& go = world.CreateTemplate(name);
  go.SetActive(false);
  BoxMeshBuilder b;
  b.AddBox({0.f, height * 0.5f, 0.f}, {0.5f, height, 0.5f}, c);
  b.AddBox({0.f, height + 0.2f, 0.f}, {0.9f, 0.4f, 0.9f}, kWhite);
  AddMesh(go, b.Build(name), Glowing(kWhite));
  return go;
}

// A laser grid's tile texture: lines in one of a few patterns on a clear
// ground, blended over the stage rather than added to it, so they show on snow
// and white roads as well as on asphalt.
TexturePtr GridTile(int pattern, Color c) {
  constexpr int kSize = 32;
  auto tex = std::make_shared<Texture>(kSize, kSize, Color{c.r, c.g, c.b, 0.f});
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      bool on = false;
      switch (pattern) {
        case 0:
          on = x % 8 == 0 || y % 8 == 0;
          break;  // a fine grid
        case 1:
          on = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
          break;  // a frame
        case 2:
          on = (x + y) % 8 == 0 || (x - y + kSize) % 8 == 0;
          break;  // diagonals
        default:
          on = (x / 4 + y / 4) % 2 == 0 && x % 4 != 0;
          break;  // a checker
      }
      if (on) tex->SetPixel(x, y, c);
    }
  }
  tex->Apply();
  return tex;
}

}  // namespace

MaterialPtr MakeGhostMat() {
  // A deep blue, half see-through: it stays apart from the light blue and white
  // grounds of the bright stages.
  auto m = MakeMaterial({0.12f, 0.35f, 1.f, 0.6f}, BlendMode::Transparent);
  m->unlit = true;
  m->name = "Ghost";
  return m;
}

// --- the laser ---------------------------------------------------------------------------

GameObject& MakeLaser(World& world) {
  GameObject& go = NewPowerupObject(world, "Laser", 3.8f);
  go.AddComponent<FollowPlayer>().rotation = true;
  // The trail of kill zones the car leaves behind it.
  GameObject& piece = NewPowerupObject(world, "LaserTailPiece", 1.2f);
  AddKillZone(piece, 3.f);
  BoxMeshBuilder spark;
  spark.AddBox({0.f, 0.15f, 0.f}, {1.f, 0.3f, 1.f}, kLaserRed);
  AddMesh(piece, spark.Build("LaserSpark"), Glowing(kWhite));
  GameObject& dropper = world.CreateObject("Dropper", &go);
  dropper.AddComponent<LaserTail>().tailPiece = &piece;
  // The red line along the way the car drove.
  GameObject& lineObject = world.CreateObject("Line", &go);
  lineObject.AddComponent<LaserTailLine>().line = &AddLine(lineObject, kLaserRed, 1.5f);
  // The beam ahead of the car, which collapses into it at the end.
  GameObject& beam = world.CreateObject("Beam", &go);
  BoxMeshBuilder b;
  b.AddBox({0.f, 1.f, 7.f}, {0.8f, 0.8f, 14.f}, kLaserRed);
  b.AddBox({0.f, 1.f, 7.f}, {0.12f, 0.12f, 14.2f}, kWhite);
  AddMesh(beam, b.Build("LaserBeam"), Glowing(kWhite));
  beam.AddComponent<LaserScaler>();
  return go;
}

GameObject& MakeLaserGrid(World& world) {
  GameObject& go = NewPowerupObject(world, "LaserGrid", 2.6f);
  go.AddComponent<FollowPlayer>();
  AddKillZone(go, 13.f);
  auto& look = go.AddComponent<GridTexture>();
  for (int i = 0; i < 4; ++i) {
    look.textures.push_back(
        GridTile(i, i % 2 == 0 ? Color{0.f, 0.85f, 0.95f, 1.f} : Color{1.f, 0.15f, 0.8f, 1.f}));
  }
  constexpr int kTiles = 5;
  constexpr float kTile = 5.2f;
  BoxMeshBuilder tile;
  tile.AddBox({0.f, 0.f, 0.f}, {kTile * 0.96f, 0.05f, kTile * 0.96f}, kWhite);
  const MeshPtr tileMesh = tile.Build("GridTile");
  for (int z = 0; z < kTiles; ++z) {
    for (int x = 0; x < kTiles; ++x) {
      GameObject& t = world.CreateObject("Tile", &go);
      t.transform.SetLocalPosition(
          {(static_cast<float>(x) - 2.f) * kTile, 0.15f, (static_cast<float>(z) - 2.f) * kTile});
      look.rendit.emplace_back(&AddMesh(t, tileMesh, Glowing(kWhite)));
    }
  }
  return go;
}

// --- amok, god and ghost -----------------------------------------------------------------------

GameObject& MakeAmok(World& world) {
  GameObject& go = NewPowerupObject(world, "Amok", 3.f);
  go.AddComponent<FollowPlayer>().rotation = true;
  AddKillZone(go, 4.5f);
  GameObject& aura = world.CreateObject("Aura", &go);
  aura.AddComponent<Spin>().degreesPerSecond = 260.f;
  AddMesh(aura, RingOfBoxes(4.f, 14, 0.8f, {1.f, 0.3f, 0.1f, 1.f}), Glowing(kWhite));
  Burst sparks;
  sparks.rate = 60.f;
  sparks.duration = 3.f;
  sparks.radius = 3.f;
  sparks.speed = {2.f, 6.f};
  sparks.life = {0.2f, 0.5f};
  sparks.size = {0.3f, 0.7f};
  sparks.color = Color{1.f, 0.45f, 0.1f, 1.f};
  sparks.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(aura, sparks);
  return go;
}

namespace {
GameObject& Sparkle(World& world, const char* name, Color c) {
  GameObject& go = NewPowerupObject(world, name, 1.4f);
  Burst b;
  b.count = 40;
  b.radius = 1.5f;
  b.speed = {3.f, 9.f};
  b.life = {0.5f, 1.f};
  b.size = {0.4f, 0.9f};
  b.sizeEnd = 0.2f;
  b.color = c;
  b.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(go, b);
  AddGlow(go, RingOfBoxes(3.f, 16, 0.6f, c), BlendMode::Additive, 0.6f, 0.4f, 2.2f, c,
          {c.r, c.g, c.b, 0.f});
  return go;
}
}  // namespace

GameObject& MakeGodmodeParticle(World& world) {
  return Sparkle(world, "GodmodeParticle", {1.f, 0.85f, 0.3f, 1.f});
}

GameObject& MakeGhostmodeParticle(World& world) {
  return Sparkle(world, "GhostmodeParticle", {0.4f, 0.7f, 1.f, 1.f});
}

// --- the flamethrower ---------------------------------------------------------------------------

GameObject& MakeFlamer(World& world) {
  GameObject& go = NewPowerupObject(world, "Flamer", 3.9f);
  go.AddComponent<FollowPlayer>().rotation = true;
  go.AddComponent<Flamethrower>();
  return go;
}

GameObject& MakeFlameProjectile(World& world) {
  GameObject& go = world.CreateTemplate("FlameProjectile");
  go.SetActive(false);
  auto& rb = go.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  auto& trigger = go.AddComponent<SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = 1.2f;
  go.AddComponent<Flamer>();
  go.AddComponent<FlameProjectile>();
  BoxMeshBuilder core;
  core.AddBox({0.f, 0.f, 0.f}, {1.f, 0.8f, 1.4f}, {1.f, 0.7f, 0.2f, 1.f});
  AddMesh(go, core.Build("Flame"), Glowing({1.f, 0.6f, 0.2f, 0.8f}));
  Burst fire;
  fire.rate = 50.f;
  fire.duration = 0.45f;
  fire.radius = 0.6f;
  fire.speed = {0.5f, 2.f};
  fire.life = {0.2f, 0.45f};
  fire.size = {0.8f, 1.6f};
  fire.sizeEnd = 0.3f;
  // Yellow to deep orange: a paler start is lost on a white road or on snow.
  fire.colorKeys = {{{1.f, 0.8f, 0.2f, 1.f}, 0.f},
                    {{1.f, 0.35f, 0.02f, 1.f}, 0.6f},
                    {{0.55f, 0.08f, 0.02f, 1.f}, 1.f}};
  fire.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(go, fire);
  return go;
}

void CreateFireManager(World& world) {
  if (FireManager::Instance()) return;
  GameObject& go = world.CreateObject("FireManager");
  go.SetActive(false);  // the pools are made when it wakes
  auto& fires = go.AddComponent<FireManager>();
  GameObject& burning = MakeBurningFire(world);
  burning.name = "CarFire";
  burning.AddComponent<TracePosition>();
  fires.burningFire = &burning;
  fires.projectileFire = &MakeFlameProjectile(world);
  go.SetActive(true);
}

// --- oil
// ------------------------------------------------------------------------------------------

GameObject& MakeOilSlick(World& world) {
  GameObject& go = NewPowerupObject(world, "OilSlick", 9.f);
  BoxMeshBuilder b;
  const Color oil{0.05f, 0.04f, 0.08f, 1.f};
  b.AddBox({0.f, 0.04f, 0.f}, {4.4f, 0.06f, 3.2f}, oil);
  b.AddBox({0.f, 0.04f, 0.f}, {3.2f, 0.07f, 4.4f}, oil);
  b.AddBox({0.6f, 0.08f, -0.5f}, {1.2f, 0.02f, 0.5f}, {0.35f, 0.25f, 0.55f, 1.f});  // a sheen
  AddMesh(go, b.Build("OilSlick"), MakeMaterial(kWhite));
  auto& trigger = go.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = {0.f, 0.8f, 0.f};
  trigger.size = {4.4f, 1.6f, 4.4f};
  auto& slip = go.AddComponent<AICarModifier>();
  slip.friction = 0.25f;
  slip.timer = 1.5f;
  return go;
}

// --- the helicopter -----------------------------------------------------------------------------

GameObject& MakeTransformer(World& world) {
  GameObject& go = NewPowerupObject(world, "Transformer", 6.f);
  go.AddComponent<FollowPlayer>().rotation = true;
  GameObject& heli = world.CreateObject("Helicopter", &go);
  BoxMeshBuilder body;
  const Color olive{0.32f, 0.42f, 0.22f, 1.f};
  body.AddBox({0.f, 1.2f, 0.3f}, {2.2f, 1.8f, 3.6f}, olive);                    // cabin
  body.AddBox({0.f, 1.5f, 1.8f}, {1.9f, 1.1f, 0.8f}, {0.6f, 0.85f, 1.f, 1.f});  // canopy
  body.AddBox({0.f, 1.5f, -3.2f}, {0.5f, 0.5f, 4.f}, olive);                    // tail boom
  body.AddBox({0.f, 2.2f, -5.f}, {0.2f, 1.4f, 0.9f}, olive);                    // fin
  for (float side : {-1.f, 1.f})
    body.AddBox({side * 1.3f, 0.15f, 0.3f}, {0.15f, 0.15f, 4.f}, kBlack);
  AddMesh(heli, body.Build("Helicopter"), MakeMaterial(kWhite));
  GameObject& rotor = world.CreateObject("Rotor", &heli);
  rotor.transform.SetLocalPosition({0.f, 2.3f, 0.3f});
  rotor.AddComponent<Spin>().degreesPerSecond = 1400.f;
  BoxMeshBuilder blades;
  blades.AddBox({0.f, 0.f, 0.f}, {9.f, 0.08f, 0.45f}, {0.12f, 0.12f, 0.12f, 1.f});
  blades.AddBox({0.f, 0.f, 0.f}, {0.45f, 0.08f, 9.f}, {0.12f, 0.12f, 0.12f, 1.f});
  AddMesh(rotor, blades.Build("Rotor"), MakeMaterial(kWhite));
  auto& gun = heli.AddComponent<TransformerGun>();
  gun.line = &AddLine(heli, {1.f, 0.9f, 0.4f, 1.f}, 0.5f);
  auto& audio = heli.AddComponent<AudioSource>();
  audio.playOnAwake = false;
  audio.volume = 0.5f;
  gun.myAudio = &audio;
  auto& ctrl = go.AddComponent<TransformerCtrl>();
  ctrl.helicopter = &heli;
  ctrl.from = {0.f, 0.f, 0.f};
  ctrl.to = {0.f, 6.f, 0.f};
  return go;
}

// --- blades -------------------------------------------------------------------------------------

GameObject& MakeBlade(World& world) {
  GameObject& go = NewPowerupObject(world, "Blade", 2.5f);
  go.AddComponent<FollowPlayer>();
  AddKillZone(go, 6.5f);
  GameObject& blades = world.CreateObject("Blades", &go);
  blades.transform.SetLocalPosition({0.f, 0.9f, 0.f});
  blades.AddComponent<Spin>().degreesPerSecond = 900.f;
  BoxMeshBuilder b;
  // Dark steel with a bright edge down its length: one of the two shows on
  // any ground, snow and white roads included.
  const Color steel{0.3f, 0.33f, 0.4f, 1.f}, edge{0.92f, 0.94f, 0.97f, 1.f};
  for (int i = 0; i < 3; ++i) {
    BoxPart blade;
    blade.center = {0.f, 0.f, 0.f};
    blade.size = {13.f, 0.12f, 0.8f};
    blade.rotation = glm::angleAxis(glm::radians(60.f * static_cast<float>(i)), kVecUp);
    blade.color = steel;
    b.AddBox(blade);
    blade.center = {0.f, 0.04f, 0.f};
    blade.size = {12.6f, 0.12f, 0.28f};
    blade.color = edge;
    b.AddBox(blade);
  }
  b.AddBox({0.f, 0.1f, 0.f}, {1.2f, 0.3f, 1.2f}, {0.9f, 0.2f, 0.15f, 1.f});
  AddMesh(blades, b.Build("Blades"), MakeMaterial(kWhite));
  return go;
}

// --- electricity --------------------------------------------------------------------------------

GameObject& MakeElectro(World& world) {
  GameObject& go = NewPowerupObject(world, "Electro", 6.5f);
  GameObject& coil = world.CreateObject("Coil", &go);
  // Bolts wide enough to read as lightning from the chase camera, on snow or asphalt.
  coil.AddComponent<TeslaCoil>().lineRenderer = &AddLine(coil, kBolt, 1.4f);
  GameObject& ring = world.CreateObject("Ring", &go);
  auto& border = ring.AddComponent<Border>();
  border.lineRenderer = &AddLine(ring, kBolt, 1.f);
  border.borderMarker = &MakePost(world, "ElectroPost", kElectric, 2.5f);
  GameObject& bolt = world.CreateObject("RingBolt", &ring);
  auto& single = bolt.AddComponent<TeslaCoilSingle>();
  single.lineRenderer = &AddLine(bolt, kBolt, 1.2f);
  border.myTesla = &single;
  return go;
}

GameObject& MakeCircle(World& world) {
  GameObject& go = NewPowerupObject(world, "Circle", 0.f);
  auto& bomb = go.AddComponent<Bomb>();
  bomb.explosionMask = kWeaponMask;
  auto& wave = go.AddComponent<BombCircleWave>();
  wave.colli = &go.AddComponent<SphereCollider>();
  wave.lineRenderer = &AddLine(go, kWaveOrange, 1.2f);
  wave.borderMarker = &MakePost(world, "WavePost", kWaveOrange, 1.5f);
  go.AddComponent<RingSweep>();
  return go;
}

GameObject& MakeTargetBomb(World& world) {
  GameObject& go = NewPowerupObject(world, "TargetBomb", 1.7f);
  AddGlow(go, RingOfBoxes(3.5f, 20, 0.5f, {1.f, 0.15f, 0.1f, 1.f}), BlendMode::Additive, 1.4f, 1.6f,
          0.6f, {1.f, 0.2f, 0.1f, 0.4f}, {1.f, 0.1f, 0.05f, 1.f});
  // It counts down, switches itself off, and goes off as it does.
  go.AddComponent<DestroyDelayCS>().delay = 1.4f;
  go.AddComponent<BombOnDisable>();
  return go;
}

}  // namespace pursuit::content::effects
