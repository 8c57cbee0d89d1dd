/*
 * Builds the show-case scene in code: two cars lapping an oval road among props and trees, with a
 * camera, a light and a small interface. RegisterDemoScene registers a builder under kDemoScene,
 * and that builder runs the helpers on the world it is given. The helpers create objects and set
 * their fields; the cars' movement, the camera's size and the status text come later from the demo
 * components. The road's radii are repeated in the AddCar calls, so the two must change together.
 */
#include "app/demo_scene.h"

#include <cmath>

#include "app/demo_components.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effect.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"

namespace pursuit::app {
namespace {

// Builds the car facing +z with its origin at ground level: the wheels are 0.5 high and centred at
// 0.25, so they touch y = 0. Colours go into the boxes, which is why AddCar pairs the mesh with a
// white material.
MeshPtr CarMesh(Color paint) {
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.45f, 0.f}, {1.f, 0.5f, 2.f}, paint);                    // body
  b.AddBox({0.f, 0.85f, -0.15f}, {0.8f, 0.35f, 1.f}, {0.85f, 0.9f, 1.f});  // cabin glass
  b.AddBox({0.f, 1.05f, -0.15f}, {0.82f, 0.06f, 1.02f}, paint);            // roof
  for (float x : {-0.52f, 0.52f}) {
    for (float z : {-0.65f, 0.65f}) b.AddBox({x, 0.25f, z}, {0.2f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f});
    // The body ends at z = 1, so a lamp 0.04 deep centred at 1.01 stands out by 0.03 and is not
    // hidden inside the body.
    b.AddBox({x * 0.7f, 0.5f, 1.01f}, {0.25f, 0.15f, 0.04f}, {1.f, 1.f, 0.7f});  // headlights
    b.AddBox({x * 0.7f, 0.5f, -1.01f}, {0.25f, 0.12f, 0.04f}, {0.9f, 0.1f, 0.1f});
  }
  return b.Build("DemoCar");
}

// Makes the car with its trail and smoke as child objects, so both emitters follow it. No position
// is set here, because DemoDriver places the car from phase and radii on each update.
GameObject& AddCar(World& world, const char* name, Color paint, float phase, float radiusX,
                   float radiusZ, Color trail) {
  GameObject& car = world.CreateObject(name);
  car.AddComponent<MeshRenderer>(CarMesh(paint), MakeMaterial(kWhite));
  DemoDriver& driver = car.AddComponent<DemoDriver>();
  driver.phase = phase;
  driver.radiusX = radiusX;
  driver.radiusZ = radiusZ;

  GameObject& tail = world.CreateObject("Trail", &car);
  tail.transform.SetLocalPosition({0.f, 0.1f, -1.f});
  TrailRenderer& t = tail.AddComponent<TrailRenderer>();
  t.time = 1.2f;
  t.startWidth = 0.7f;
  t.endWidth = 0.f;
  // Fades to the same colour with zero alpha, so the tail thins out without shifting in hue.
  t.colorGradient = Gradient(trail, Color{trail.r, trail.g, trail.b, 0.f});
  t.SetMaterial(MakeMaterial(kWhite, BlendMode::Additive));

  GameObject& exhaust = world.CreateObject("Smoke", &car);
  exhaust.transform.SetLocalPosition({0.3f, 0.3f, -1.05f});
  // A pitch of -90 would point straight up; the further 10 degrees lean the emitter towards the
  // car's rear.
  exhaust.transform.SetLocalEulerAngles({-100.f, 0.f, 0.f});
  ParticleSystem& smoke = exhaust.AddComponent<ParticleSystem>();
  // Puffs stay where they were released. In local space they would be carried round with the car.
  smoke.simulationSpace = SimulationSpace::World;
  smoke.startLifetime = FloatRange(0.6f, 1.1f);
  smoke.startSpeed = FloatRange(0.5f, 1.2f);
  smoke.startSize = FloatRange(0.2f, 0.35f);
  smoke.startColor = ColorRange(Color{0.75f, 0.75f, 0.78f, 0.7f});
  smoke.rateOverTime = 25.f;
  smoke.sizeOverLifetimeEnd = 2.5f;
  smoke.colorOverLifetimeEnabled = true;
  smoke.colorOverLifetime = Gradient(kWhite, Color{1.f, 1.f, 1.f, 0.f});
  smoke.SetMaterial(MakeMaterial(kWhite, BlendMode::Transparent));
  return car;
}

void BuildLot(World& world) {
  GameObject& ground = world.CreateObject("Ground");
  // The slab is 0.5 thick, so a centre at -0.25 puts its top at y = 0, the level on which the
  // cars, props and trees stand.
  ground.transform.SetPosition({0.f, -0.25f, 0.f});
  ground.AddComponent<MeshRenderer>(MakeBoxMesh({30.f, 0.5f, 30.f}, kWhite),
                                    MakeMaterial(Color{0.42f, 0.62f, 0.38f}));
  ground.GetComponent<MeshRenderer>()->castShadows = false;

  GameObject& road = world.CreateObject("Road");
  // Half the 0.02 tile thickness, so the tiles rest on the ground and their tops lie clear of its
  // surface.
  road.transform.SetPosition({0.f, 0.01f, 0.f});
  BoxMeshBuilder ring;
  // An oval of dark tiles under the laps.
  for (int i = 0; i < 48; ++i) {
    // Neighbouring centres are at most about 0.79 apart (6 * 2 pi / 48), and the tiles are 1.6
    // long, so they overlap into a closed band.
    const float a = static_cast<float>(i) / 48.f * 6.2831853f;
    BoxPart part;
    part.center = {6.f * std::cos(a), 0.f, 3.6f * std::sin(a)};
    part.size = {1.6f, 0.02f, 1.6f};
    // The same tangent DemoDriver uses for its heading, so the tiles turn with the lap.
    part.rotation = LookRotation(glm::normalize(Vec3{-6.f * std::sin(a), 0.f, 3.6f * std::cos(a)}));
    part.color = Color{0.25f, 0.26f, 0.3f};
    ring.AddBox(part);
  }
  road.AddComponent<MeshRenderer>(ring.Build("Road"), MakeMaterial(kWhite));
  road.GetComponent<MeshRenderer>()->castShadows = false;

  struct Prop {
    Vec3 at, size;
    Color color;
  };
  // Each centre's y is half the height, for example 0.75 for a block 1.5 high, so the props sit on
  // the ground. Keep that when changing a size.
  const Prop props[] = {
      {{0.f, 0.75f, 0.f}, {2.f, 1.5f, 1.2f}, {0.95f, 0.55f, 0.2f}},
      {{-1.6f, 0.4f, 0.4f}, {0.8f, 0.8f, 0.8f}, {0.3f, 0.5f, 0.95f}},
      {{9.5f, 1.5f, 5.f}, {2.f, 3.f, 2.f}, {0.9f, 0.9f, 0.85f}},
      {{-9.5f, 1.f, -5.f}, {3.f, 2.f, 2.f}, {0.85f, 0.3f, 0.35f}},
      {{-9.f, 0.6f, 5.5f}, {1.2f, 1.2f, 1.2f}, {0.95f, 0.85f, 0.3f}},
      {{9.f, 0.5f, -5.5f}, {1.f, 1.f, 2.5f}, {0.55f, 0.35f, 0.8f}},
  };
  for (const Prop& p : props) {
    GameObject& prop = world.CreateObject("Prop");
    prop.transform.SetPosition(p.at);
    prop.AddComponent<MeshRenderer>(MakeBoxMesh(p.size, kWhite), MakeMaterial(p.color));
  }
  // A tree: trunk and two crowns.
  for (const Vec3 at : {Vec3{-4.f, 0.f, 6.5f}, Vec3{4.5f, 0.f, -6.5f}, Vec3{11.f, 0.f, 0.f}}) {
    BoxMeshBuilder tree;
    // The trunk reaches 1.2 and the lower crown starts at 1.1; the upper crown starts at 2.05,
    // below the lower one's top at 2.1. The small overlaps leave no gaps.
    tree.AddBox({0.f, 0.6f, 0.f}, {0.4f, 1.2f, 0.4f}, {0.45f, 0.3f, 0.18f});
    tree.AddBox({0.f, 1.6f, 0.f}, {1.4f, 1.f, 1.4f}, {0.2f, 0.55f, 0.25f});
    tree.AddBox({0.f, 2.4f, 0.f}, {0.9f, 0.7f, 0.9f}, {0.25f, 0.65f, 0.3f});
    GameObject& t = world.CreateObject("Tree");
    t.transform.SetPosition(at);
    t.AddComponent<MeshRenderer>(tree.Build("Tree"), MakeMaterial(kWhite));
  }

  // Sparks fountaining off the block in the middle.
  GameObject& sparks = world.CreateObject("Sparks");
  // The middle block's top is at 1.5, so the sparks start 0.1 above it.
  sparks.transform.SetPosition({0.f, 1.6f, 0.f});
  ParticleSystem& ps = sparks.AddComponent<ParticleSystem>();
  ps.startLifetime = FloatRange(0.8f, 1.4f);
  ps.startSpeed = FloatRange(4.f, 6.f);
  ps.startSize = FloatRange(0.12f, 0.22f);
  ps.startColor = ColorRange(Color{1.f, 0.85f, 0.2f}, Color{1.f, 0.4f, 0.1f});
  ps.gravityModifier = 0.9f;
  ps.shapeAngle = 20.f;
  ps.rateOverTime = 60.f;
  ps.simulationSpace = SimulationSpace::World;
  ps.SetMaterial(MakeMaterial(kWhite, BlendMode::Additive));
}

void BuildCameraAndLight(World& world) {
  GameObject& cam = world.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  const Vec3 eye{0.f, 20.f, -12.f};
  // The direction from the eye to the origin is -eye, so the view is centred on the middle of the
  // lot.
  cam.transform.SetPositionAndRotation(eye, LookRotation(glm::normalize(-eye)));
  Camera& camera = cam.AddComponent<Camera>();
  camera.orthographic = true;
  camera.backgroundColor = Color{0.16f, 0.2f, 0.28f};
  // Sets the orthographic size on each late update, so a size given to the camera here would be
  // overwritten.
  cam.AddComponent<DemoCameraFit>();
  PostEffect& post = cam.AddComponent<PostEffect>();
  post.profile = std::make_shared<PostProfile>();
  post.profile->vignette.enabled = true;
  post.profile->vignette.intensity = 0.35f;

  GameObject& sun = world.CreateObject("Sun");
  sun.transform.SetRotation(LookRotation(glm::normalize(Vec3{0.4f, -1.f, 0.5f})));
  sun.AddComponent<Light>().intensity = 0.9f;
}

// Lays out the title, the status text and the button under one canvas, and joins button to status
// through the DemoStatus counter on the canvas root.
void BuildInterface(World& world) {
  Canvas& canvas = CreateCanvas(world, "Canvas", CanvasOrientation::Any, {1280.f, 720.f});
  GameObject& root = canvas.gameObject();

  RectTransform& title = CreateUiObject(world, "Title", root);
  // Across the top, 30 units in from each side; the text shrinks to fit a
  // narrow (portrait) screen.
  title.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  title.pivot = {0.5f, 1.f};
  // With the pivot on the top edge, this leaves a gap of 30 units above the title.
  title.anchoredPosition = {0.f, -30.f};
  title.sizeDelta = {-60.f, 90.f};
  Text& titleText = title.gameObject().AddComponent<Text>();
  titleText.text = "<color=#ff5a3c>PURSUIT</color> ENGINE <color=#5ad1ff>DEMO</color>";
  titleText.bestFit = true;
  titleText.minSize = 16.f;
  titleText.maxSize = 64.f;
  titleText.wrap = false;
  titleText.hAlign = HAlign::Center;
  titleText.vAlign = VAlign::Middle;

  RectTransform& status = CreateUiObject(world, "Status", root);
  status.Place({0.f, 0.f}, {30.f, 30.f}, {460.f, 110.f});
  Text& statusText = status.gameObject().AddComponent<Text>();
  statusText.fontSize = 30.f;
  DemoStatus& counter = root.AddComponent<DemoStatus>();
  // The status text gets no words here; DemoStatus fills it in on its first update.
  counter.label.Set(&statusText);

  RectTransform& button = CreateUiObject(world, "Button", root);
  button.Place({1.f, 0.f}, {-30.f, 30.f}, {260.f, 80.f});
  Image& face = button.gameObject().AddComponent<Image>();
  face.color = Color{0.98f, 0.78f, 0.2f};
  Button& b = button.gameObject().AddComponent<Button>();
  // The listener keeps a Ref and tests it before use, so a click does not go through a raw pointer
  // to the counter.
  Ref<DemoStatus> target(&counter);
  b.AddListener([target] {
    if (target) target->Clicked();
  });

  RectTransform& label = CreateUiObject(world, "Label", button.gameObject());
  // Fills the button's rectangle, so the centred text follows any change in the button's size.
  label.Stretch();
  Text& labelText = label.gameObject().AddComponent<Text>();
  labelText.text = "TAP <color=#c0392b>ME</color>";
  labelText.fontSize = 38.f;
  labelText.color = Color{0.12f, 0.12f, 0.16f};
  labelText.hAlign = HAlign::Center;
  labelText.vAlign = VAlign::Middle;
}

}  // namespace

// The builder captures nothing and works on the world passed to it.
void RegisterDemoScene(World& world) {
  world.scenes().Register(kDemoScene, [](World& w) {
    BuildCameraAndLight(w);
    BuildLot(w);
    AddCar(w, "Player", Color{0.9f, 0.15f, 0.15f}, 0.f, 6.f, 3.6f, Color{1.f, 0.5f, 0.2f});
    // On the six-second lap, a phase of 0.12 keeps the two cars 0.72 s apart.
    AddCar(w, "Pursuer", Color{0.15f, 0.25f, 0.8f}, 0.12f, 6.f, 3.6f, Color{0.3f, 0.6f, 1.f});
    BuildInterface(w);
  });
}

}  // namespace pursuit::app
