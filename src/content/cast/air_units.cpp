/*
 * Builds the drivable loops and aircraft that belong to certain landmarks, and the template of the
 * flying ghost. For a landmark, a controlling component is put on a child of the tile and then
 * handed its waypoints and, depending on the kind, an aircraft or a marker to work with. Positions
 * are local to that child, so a loop moves with its tile. Solid models share one white material
 * and take their colours from their boxes.
 */
#include "content/cast/air_units.h"

#include <string>
#include <vector>

#include "enemies/aircraft.h"
#include "enemies/ghost_attacker.h"
#include "enemies/launch_pads.h"
#include "enemies/waypoint.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "world/collision_layers.h"
#include "world/stage_populate.h"

namespace pursuit::content {

namespace {

// Made once on the first call and then shared, so a change to it through one renderer would show
// on the others.
MaterialPtr Plain() {
  static const MaterialPtr m = [] {
    auto mat = MakeMaterial(kWhite);
    mat->name = "AirUnits";
    return mat;
  }();
  return m;
}

// Gives a new material on each call, so one marker's colour can change without touching another's.
MaterialPtr Glowing(Color c) {
  auto m = MakeMaterial(c);
  m->emissionColor = c * 0.6f;
  return m;
}

// A gate of the loop: a trigger across the road and two bright posts.
std::vector<Ref<Waypoint>> Gates(World& world, GameObject& parent,
                                 std::initializer_list<Vec3> places, Color color) {
  std::vector<Ref<Waypoint>> out;
  int i = 0;
  for (const Vec3& at : places) {
    // Gates are numbered from 0 and returned in the order of the list, so the order of places sets
    // the order in the controller's waypoints.
    GameObject& gate = world.CreateObject("Waypoint" + std::to_string(i++), &parent);
    gate.transform.SetLocalPosition(at);
    auto& box = gate.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Raised by half its height so that the trigger stands on the ground.
    box.center = {0.f, 1.5f, 0.f};
    box.size = {10.f, 3.f, 10.f};
    BoxMeshBuilder b;
    // One pass does two jobs: s places a post to the left or right and a painted line across the
    // near or far side of the trigger.
    for (float s : {-1.f, 1.f}) {
      b.AddBox({s * 5.f, 1.2f, 0.f}, {0.6f, 2.4f, 0.6f}, color);
      b.AddBox({0.f, 0.04f, s * 5.f}, {10.f, 0.08f, 0.5f}, color);
    }
    auto& r = gate.AddComponent<MeshRenderer>(b.Build("Gate"), Plain());
    r.castShadows = false;
    out.emplace_back(&gate.AddComponent<Waypoint>());
  }
  return out;
}

MeshRenderer& Marker(World& world, GameObject& parent, Vec3 at, Color color) {
  GameObject& go = world.CreateObject("LoopMarker", &parent);
  go.transform.SetLocalPosition(at);
  BoxMeshBuilder b;
  // The boxes are white so that the material alone decides the colour.
  b.AddBox({0.f, 0.05f, 0.f}, {9.f, 0.1f, 9.f}, kWhite);
  b.AddBox({0.f, 0.12f, 0.f}, {1.2f, 0.06f, 6.f}, kWhite);
  b.AddBox({0.f, 0.12f, 0.f}, {6.f, 0.06f, 1.2f}, kWhite);
  auto& r = go.AddComponent<MeshRenderer>(b.Build("LoopMarker"), Glowing(color));
  r.castShadows = false;
  return r;
}

// Attaches smoke that starts switched off: it neither plays on awake nor emits until something
// turns it on. At 12 puffs a second living up to 0.8 seconds, about 10 exist at once, which fits
// under the limit of 16.
ParticleSystem& Exhaust(GameObject& go) {
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.emissionEnabled = false;
  ps.rateOverTime = 12.f;
  ps.startLifetime = {0.5f, 0.8f};
  ps.startSpeed = {1.f, 2.f};
  ps.startSize = {0.5f, 0.9f};
  ps.startColor = Color{0.8f, 0.8f, 0.8f, 0.6f};
  // In world space the puffs stay where they were released and trail behind a moving aircraft.
  ps.simulationSpace = SimulationSpace::World;
  ps.maxParticles = 16;
  auto mat = MakeMaterial(kWhite, BlendMode::Transparent);
  mat->unlit = true;
  ps.SetMaterial(std::move(mat));
  return ps;
}

// A police helicopter: a rounded cabin, a tail boom, skids and a long rotor.
HelicopterCtrl& Helicopter(World& world, GameObject& parent, Vec3 at) {
  GameObject& heli = world.CreateObject("Helicopter", &parent);
  heli.transform.SetLocalPosition(at);
  BoxMeshBuilder b;
  const Color body{0.12f, 0.16f, 0.32f, 1.f}, white{0.95f, 0.95f, 0.95f, 1.f};
  b.AddBox({0.f, 1.4f, 0.4f}, {2.4f, 1.8f, 3.6f}, body);
  b.AddBox({0.f, 1.6f, 2.1f}, {2.f, 1.2f, 0.4f}, Color{0.3f, 0.45f, 0.6f, 1.f});
  b.AddBox({0.f, 2.35f, 0.4f}, {2.2f, 0.1f, 1.f}, white);
  b.AddBox({0.f, 1.7f, -3.2f}, {0.5f, 0.5f, 4.4f}, body);
  b.AddBox({0.f, 2.3f, -5.2f}, {0.2f, 1.4f, 0.9f}, white);
  b.AddBox({0.35f, 2.f, -5.2f}, {0.1f, 1.2f, 0.2f}, Color{0.9f, 0.1f, 0.1f, 1.f});
  for (float s : {-1.f, 1.f}) {
    b.AddBox({s * 1.f, 0.15f, 0.4f}, {0.15f, 0.15f, 4.f}, Color{0.2f, 0.2f, 0.2f, 1.f});
    b.AddBox({s * 1.f, 0.45f, 0.4f}, {0.12f, 0.5f, 0.12f}, Color{0.2f, 0.2f, 0.2f, 1.f});
  }
  heli.AddComponent<MeshRenderer>(b.Build("Helicopter"), Plain());
  // A separate child object, so the rotor can turn without turning the cabin. Its origin lies at
  // the hub, which is the point it spins about.
  GameObject& rotor = world.CreateObject("Rotor", &heli);
  rotor.transform.SetLocalPosition({0.f, 2.55f, 0.4f});
  BoxMeshBuilder rb;
  rb.AddBox({0.f, 0.f, 0.f}, {10.f, 0.08f, 0.4f}, Color{0.15f, 0.15f, 0.15f, 1.f});
  rb.AddBox({0.f, 0.f, 0.f}, {0.4f, 0.08f, 10.f}, Color{0.15f, 0.15f, 0.15f, 1.f});
  rb.AddBox({0.f, -0.1f, 0.f}, {0.4f, 0.3f, 0.4f}, Color{0.3f, 0.3f, 0.3f, 1.f});
  rotor.AddComponent<MeshRenderer>(rb.Build("Rotor"), Plain()).castShadows = false;
  auto& ctrl = heli.AddComponent<HelicopterCtrl>();
  ctrl.roottori = &rotor;
  ctrl.particles = &Exhaust(heli);
  ctrl.y = 180.f;  // half a turn a loop, carried on: a steady spin
  ctrl.duration = 0.15f;
  return ctrl;
}

MiniplaneCtrl& Miniplane(World& world, GameObject& parent, Vec3 at, float yaw) {
  GameObject& plane = world.CreateObject("Miniplane", &parent);
  plane.transform.SetLocalPosition(at);
  plane.transform.SetLocalEulerAngles({0.f, yaw, 0.f});
  BoxMeshBuilder b;
  const Color red{0.85f, 0.2f, 0.15f, 1.f}, white{0.95f, 0.95f, 0.95f, 1.f};
  b.AddBox({0.f, 1.f, 0.f}, {1.2f, 1.1f, 5.f}, red);
  b.AddBox({0.f, 1.3f, 0.3f}, {7.f, 0.15f, 1.4f}, white);
  b.AddBox({0.f, 1.2f, -2.2f}, {2.6f, 0.12f, 0.8f}, white);
  b.AddBox({0.f, 1.8f, -2.3f}, {0.12f, 1.f, 0.7f}, red);
  b.AddBox({0.f, 1.6f, 0.6f}, {0.8f, 0.5f, 1.2f}, Color{0.3f, 0.45f, 0.6f, 1.f});
  for (float s : {-1.f, 1.f}) b.AddBox({s * 0.8f, 0.25f, 0.8f}, {0.2f, 0.5f, 0.5f}, kBlack);
  plane.AddComponent<MeshRenderer>(b.Build("Miniplane"), Plain());
  GameObject& prop = world.CreateObject("Propeller", &plane);
  prop.transform.SetLocalPosition({0.f, 1.f, 2.6f});
  BoxMeshBuilder pb;
  pb.AddBox({0.f, 0.f, 0.f}, {2.4f, 0.2f, 0.08f}, Color{0.2f, 0.2f, 0.2f, 1.f});
  prop.AddComponent<MeshRenderer>(pb.Build("Propeller"), Plain()).castShadows = false;
  auto& ctrl = plane.AddComponent<MiniplaneCtrl>();
  ctrl.roottori = &prop;
  ctrl.particles = &Exhaust(plane);
  // Set on z where the helicopter uses y, because the propeller's axis runs along the plane's
  // length.
  ctrl.z = 180.f;
  ctrl.duration = 0.1f;
  return ctrl;
}

// The loop's gates sit on the tile's cross of roads, round the crossing.
constexpr float kGateOut = 22.f;

}  // namespace

// Landmarks without a case add nothing. The controllers keep the address of populate, so it must
// outlive them.
void AddLandmarkUnits(World& world, GameObject& tile, StagePopulate& populate, Landmark landmark) {
  switch (landmark) {
    case Landmark::FoodCourt: {
      // The helipad on the roof of the food court: drive the three gates in
      // time and the police helicopter lifts off and clears the streets.
      GameObject& pad = world.CreateObject("Helipad", &tile);
      auto& helipad = pad.AddComponent<Helipad>();
      helipad.stagePopulate = &populate;
      // Three of the four arms of the crossing have a gate; the west one is left free.
      helipad.waypoints =
          Gates(world, pad, {{0.f, 0.f, kGateOut}, {kGateOut, 0.f, 0.f}, {0.f, 0.f, -kGateOut}},
                Color{0.2f, 0.6f, 1.f, 1.f});
      helipad.heliCtrl = &Helicopter(world, pad, {-19.f, 5.f, -19.f});
      return;
    }
    case Landmark::Spaceport: {
      GameObject& pad = world.CreateObject("Miniplanepad", &tile);
      auto& runway = pad.AddComponent<Miniplanepad>();
      runway.waypoints = Gates(world, pad, {{kGateOut, 0.f, 0.f}, {0.f, 0.f, -kGateOut}},
                               Color{1.f, 0.5f, 0.1f, 1.f});
      // In the open corner away from the trophy, nose toward the crossing.
      runway.miniplaneCtrl = &Miniplane(world, pad, {-19.f, 0.f, -19.f}, 45.f);
      return;
    }
    case Landmark::Pyramid: {
      // A rally round the pyramid's crossing.
      GameObject& go = world.CreateObject("RallyLoop", &tile);
      auto& loop = go.AddComponent<WaypointMaster>();
      loop.stagePopulate = &populate;
      loop.waypoints = Gates(world, go,
                             {{0.f, 0.f, kGateOut},
                              {kGateOut, 0.f, 0.f},
                              {0.f, 0.f, -kGateOut},
                              {-kGateOut, 0.f, 0.f}},
                             Color{1.f, 0.85f, 0.2f, 1.f});
      // The loop gets the marker's renderer itself, and the marker has its own material, so
      // changes to it do not spread.
      loop.rendi = &Marker(world, go, {0.f, 0.f, 0.f}, Color{1.f, 0.85f, 0.2f, 1.f});
      return;
    }
    default:
      return;
  }
}

// Builds a template to be copied, not a ghost that takes part in the stage itself.
GameObject& GhostAttackerTemplate(World& world) {
  GameObject& ghost = world.CreateTemplate("GhostAttacker");
  ghost.SetLayer(kAirLayer);
  auto& rb = ghost.AddComponent<Rigidbody>();
  // Kinematic and without gravity, so the physics does not push the ghost or pull it down; its
  // movement has to come from code.
  rb.isKinematic = true;
  rb.useGravity = false;
  auto& grasp = ghost.AddComponent<SphereCollider>();
  // A trigger reports contact without blocking, so the ghost passes through what it reaches.
  grasp.isTrigger = true;
  grasp.radius = 1.6f;
  BoxMeshBuilder b;
  const Color sheet{0.92f, 0.95f, 1.f, 1.f};
  b.AddBox({0.f, 1.2f, 0.f}, {1.8f, 1.8f, 1.8f}, sheet);
  b.AddBox({0.f, 0.2f, 0.f}, {2.f, 0.4f, 2.f}, sheet);
  // The eyes are centred at 0.91 while the front of the body is at 0.9, so they stand out from it
  // and do not flicker.
  for (float s : {-1.f, 1.f}) b.AddBox({s * 0.4f, 1.5f, 0.91f}, {0.3f, 0.4f, 0.05f}, kBlack);
  auto mat = MakeMaterial({1.f, 1.f, 1.f, 0.8f}, BlendMode::Transparent);
  mat->emissionColor = {0.3f, 0.35f, 0.45f, 1.f};
  ghost.AddComponent<MeshRenderer>(b.Build("Ghost"), mat);
  auto& attacker = ghost.AddComponent<GhostAttacker>();
  // Limits the mask to the pursuers' layer.
  attacker.myMask = LayerBit(kPursuerLayer);
  return ghost;
}

}  // namespace pursuit::content
