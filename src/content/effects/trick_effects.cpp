// Templates of the trick powerups' objects: the gun drone, the wrecking ball on
// its chain, the decoy car, the beach ball and the beam that lifts a pursuer.
#include <cmath>

#include "content/effects/effect_parts.h"
#include "content/effects/effect_templates.h"
#include "effects/drone_ctrl.h"
#include "effects/dummy_decoy.h"
#include "effects/moukari.h"
#include "effects/rantapallo.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/chain_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "world/collision_layers.h"

namespace pursuit::content::effects {

namespace {

MeshRenderer& Mesh(GameObject& go, MeshPtr mesh, Color c) {
  auto& mr = go.AddComponent<MeshRenderer>(std::move(mesh), MakeMaterial(c));
  return mr;
}

LineRenderer& Line(GameObject& go, Color c, float width) {
  auto& line = go.AddComponent<LineRenderer>();
  line.useWorldSpace = true;
  line.startWidth = line.endWidth = width;
  line.SetColors(c, c);
  auto mat = MakeMaterial(kWhite);
  mat->blend = BlendMode::Additive;
  line.SetMaterial(mat);
  line.SetPositionCount(2);
  return line;
}

}  // namespace

GameObject& MakeDrone(World& world) {
  // A scene object, not a template: the game manager keeps one and calls it again and again.
  GameObject& go = world.CreateObject("Drone");
  go.SetActive(false);
  // Seen from high above, over roofs and roads alike: a yellow body on a dark
  // cross, four wide rotor discs, and its light on top where the camera sees it.
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.f, 0.f}, {1.8f, 0.6f, 1.8f}, {1.f, 0.78f, 0.08f});
  b.AddBox({0.f, 0.1f, 0.f}, {4.2f, 0.25f, 0.5f}, {0.16f, 0.17f, 0.2f});
  b.AddBox({0.f, 0.1f, 0.f}, {0.5f, 0.25f, 4.2f}, {0.16f, 0.17f, 0.2f});
  for (float x : {-1.9f, 1.9f}) {
    for (float z : {-1.9f, 1.9f}) {
      b.AddBox({x, 0.35f, z}, {1.7f, 0.08f, 0.5f}, {0.92f, 0.94f, 1.f});
      b.AddBox({x, 0.35f, z}, {0.5f, 0.08f, 1.7f}, {0.92f, 0.94f, 1.f});
    }
  }
  Mesh(go, b.Build("Drone"), kWhite);
  GameObject& light = world.CreateObject("DroneLight", &go);
  light.transform.SetLocalPosition({0.f, 0.45f, 0.f});
  auto& lamp = Mesh(light, BallOfBoxes(0.45f, {1.f, 0.15f, 0.1f}), kWhite);
  lamp.material().unlit = true;
  lamp.SetEnabled(false);
  GameObject& laser = world.CreateObject("DroneLaser", &go);
  auto& line = Line(laser, {1.f, 0.25f, 0.2f, 1.f}, 0.2f);
  line.SetEnabled(false);
  auto& ctrl = go.AddComponent<DroneCtrl>();
  ctrl.line = &line;
  ctrl.droneValo = &lamp;
  go.transform.SetPosition(DroneCtrl::kHomePosition);
  return go;
}

GameObject& MakeWreckingBall(World& world) {
  GameObject& go = world.CreateTemplate("WreckingBall");
  go.SetActive(false);
  go.transform.SetLocalScale(Vec3(3.f));
  go.SetLayer(pursuit::kPlayerCloneLayer);  // breaks props, passes the car
  auto& rb = go.AddComponent<Rigidbody>();
  rb.mass = 400.f;
  rb.useGravity = false;
  rb.drag = 0.5f;
  // It swings about the chain's anchor in the ground plane and keeps its height.
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                   RigidbodyConstraints::FreezeRotationZ;
  go.AddComponent<SphereCollider>().radius = 0.5f;
  go.AddComponent<ChainJoint>();
  GameObject& mesh = world.CreateObject("Ball", &go);
  Mesh(mesh, BallOfBoxes(0.5f, {0.18f, 0.18f, 0.2f}), kWhite);
  GameObject& chain = world.CreateObject("Chain");
  chain.SetParent(&go, false);
  auto& line = Line(chain, {0.55f, 0.55f, 0.6f, 1.f}, 0.35f);
  auto& m = go.AddComponent<Moukari>();
  m.child = &mesh;
  m.lineRenderer = &line;
  return go;
}

GameObject& MakeDecoy(World& world) {
  GameObject& go = world.CreateTemplate("Decoy");
  go.SetActive(false);
  go.SetLayer(kAirLayer);  // pursuers chase it but drive through it
  auto& rb = go.AddComponent<Rigidbody>();
  rb.mass = 10.f;
  rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  auto& box = go.AddComponent<BoxCollider>();
  box.center = {0.f, 0.6f, 0.f};
  box.size = {1.8f, 1.2f, 3.6f};
  // A glowing outline, so the decoy reads as a ghost of the car it copies.
  GameObject& glow = world.CreateObject("DecoyGlow", &go);
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.7f, 0.f}, {2.2f, 1.5f, 4.2f}, {0.4f, 1.f, 1.f, 0.45f});
  // See-through, so the copy of the car shows inside its glow.
  auto& mr = glow.AddComponent<MeshRenderer>(b.Build("DecoyGlow"),
                                             MakeMaterial(kWhite, BlendMode::Transparent));
  mr.castShadows = false;
  go.AddComponent<DummyDecoy>();
  return go;
}

GameObject& MakeBeachBall(World& world) {
  GameObject& go = world.CreateTemplate("BeachBall");
  go.SetActive(false);
  go.transform.SetLocalScale(Vec3(4.f));
  go.SetLayer(kPropLayer);
  auto& rb = go.AddComponent<Rigidbody>();
  rb.mass = 2.f;
  rb.angularDrag = 0.3f;
  go.AddComponent<SphereCollider>().radius = 0.5f;
  BoxMeshBuilder b;
  const Color stripes[] = {
      {1.f, 0.2f, 0.2f}, {1.f, 1.f, 1.f}, {0.2f, 0.45f, 1.f}, {1.f, 0.85f, 0.1f}};
  for (int i = 0; i < 4; ++i) {
    b.AddBox({0.f, 0.f, -0.3f + 0.2f * i}, {0.95f - 0.1f * std::abs(i - 1.5f), 0.9f, 0.2f},
             stripes[i]);
  }
  Mesh(go, b.Build("BeachBall"), kWhite);
  auto& audio = go.AddComponent<AudioSource>();
  audio.playOnAwake = false;
  auto& ball = go.AddComponent<Rantapallo>();
  ball.myAudio = &audio;
  ball.myMask = LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer) | LayerBit(kPropLayer) |
                LayerBit(kDefaultLayer) | LayerBit(kWreckLayer);
  return go;
}

GameObject& MakeBeam(World& world) {
  GameObject& go = NewEffect(world, "Beam", 1.2f);
  // From above a beam straight up is a spot, so it shows on the ground too: a
  // column of light over a ring that spreads and fades while the car rises.
  GameObject& column = world.CreateObject("BeamLight", &go);
  BoxMeshBuilder shaft;
  shaft.AddBox({0.f, 6.f, 0.f}, {2.6f, 12.f, 2.6f}, kWhite);
  AddGlow(column, shaft.Build("BeamLight"), BlendMode::Additive, 1.1f, 1.f, 1.25f,
          {0.35f, 0.95f, 1.f, 0.55f}, {0.35f, 0.95f, 1.f, 0.f});
  GameObject& ring = world.CreateObject("BeamRing", &go);
  ring.transform.SetLocalPosition({0.f, 0.15f, 0.f});
  AddGlow(ring, RingOfBoxes(1.f, 20, 0.3f), BlendMode::Additive, 1.f, 1.6f, 4.f,
          {0.5f, 1.f, 1.f, 1.f}, {0.5f, 1.f, 1.f, 0.f});
  GameObject& stream = world.CreateObject("BeamStream", &go);
  Burst b;
  b.count = 0;
  b.rate = 60.f;
  b.duration = 1.f;
  b.speed = {6.f, 14.f};
  b.life = {0.4f, 0.9f};
  b.size = {0.5f, 1.1f};
  b.color = ColorRange{{0.5f, 1.f, 1.f, 1.f}};
  b.shape = EmitShape::Cone;
  b.coneAngle = 6.f;
  b.radius = 1.2f;
  stream.transform.SetLocalEulerAngles({-90.f, 0.f, 0.f});
  AddBurst(stream, b);
  return go;
}

}  // namespace pursuit::content::effects
