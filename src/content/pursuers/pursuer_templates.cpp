#include "content/pursuers/pursuer_templates.h"

#include <array>
#include <string>

#include "content/cast/skid_marks.h"
#include "content/pursuers/pursuer_models.h"
#include "content/pursuers/pursuer_wrecks.h"
#include "content/pursuers/stage_spawners.h"
#include "effects/beam_up.h"
#include "enemies/cop_ai.h"
#include "enemies/ghosting.h"
#include "enemies/siren_blink.h"
#include "enemies/track_my_activity.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "progress/zq_data.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/destroy_distant.h"
#include "world/destroy_fallen.h"
#include "world/destroy_invisible.h"

namespace pursuit::content {

namespace {

// Keeps the templates for the application's lifetime.
class PursuerCache : public Cloneable<PursuerCache> {
 public:
  std::vector<ObjectRef> kinds;
  std::array<ObjectRef, ZQData::kStageCount> spawners;  // by stage, built on first use
};

struct LampMaterials {
  MaterialPtr body, head, brake;
};

MaterialPtr Glow(Color c) {
  auto m = MakeMaterial(c);
  m->emissionColor = c;
  m->unlit = true;
  return m;
}

// One lit and one dark material per lamp colour, shared by every pursuer.
MaterialPtr LampMaterial(Color c, bool lit) {
  struct Entry {
    Color color;
    bool lit;
    MaterialPtr material;
  };
  static std::vector<Entry> cache;
  for (const Entry& e : cache) {
    if (e.color == c && e.lit == lit) return e.material;
  }
  MaterialPtr m = lit ? Glow(c) : MakeMaterial(c * 0.3f + Color{0.f, 0.f, 0.f, 0.7f});
  m->name = lit ? "LampLit" : "LampDark";
  cache.push_back({c, lit, m});
  return m;
}

const LampMaterials& Materials() {
  static const LampMaterials m = [] {
    LampMaterials out;
    out.body = MakeMaterial(kWhite);
    out.body->name = "PursuerBody";
    out.head = Glow({1.f, 0.97f, 0.85f});
    out.brake = Glow({1.f, 0.05f, 0.05f});
    return out;
  }();
  return m;
}

MeshRenderer& Part(World& world, GameObject& parent, const char* name, MeshPtr mesh,
                   MaterialPtr mat, bool shadow) {
  GameObject& go = world.CreateObject(name, &parent);
  auto& r = go.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  r.castShadows = shadow;
  return r;
}

GameObject& MakeTemplate(World& world, const PursuerKind& kind) {
  const PursuerMeshes meshes = BuildPursuerMeshes(kind);
  GameObject& root = world.CreateTemplate(std::string(kind.name));
  root.tag = "Enemy";
  root.SetLayer(kPursuerLayer);
  auto& rb = root.AddComponent<Rigidbody>();
  rb.mass = kind.mass;
  // The driver sets both velocity and heading every step: contacts may neither
  // tip nor turn it (a tipped or spun pursuer would drive into the ground).
  rb.constraints = RigidbodyConstraints::FreezeRotation;
  auto& box = root.AddComponent<BoxCollider>();
  box.center = {0.f, kind.size.y * 0.5f + 0.05f, 0.f};
  box.size = {kind.size.x, kind.size.y - 0.1f, kind.size.z};
  // The mass in the middle of the box: the box is then the body's only shape, no
  // compound, which makes the pile-ups of a long chase cheaper. The rotation is
  // frozen, so where the mass sits changes nothing of the drive.
  rb.centerOfMass = box.center;

  const LampMaterials& mats = Materials();
  GameObject& body = world.CreateObject("Body", &root);
  auto& bodyMesh = body.AddComponent<MeshRenderer>(meshes.body, mats.body);
  MeshRenderer& brake = Part(world, body, "BrakeLamps", meshes.brakeLamps, mats.brake, false);
  Part(world, body, "HeadLamps", meshes.headLamps, mats.head, false);

  auto& ai = root.AddComponent<CopAI>();
  kind.drive(ai);
  ai.rb = &rb;
  ai.carBody = &body;
  ai.brakeLights.emplace_back(&brake);
  root.AddComponent<TrackMyActivity>();
  // Rubber on the road when it slides (tracks and hover pads leave none).
  if (kind.shape != PursuerShape::Hover && kind.shape != PursuerShape::Tank) {
    AddRearSkidmarkers(world, root, kind.size.x * 0.4f, -kind.size.z * 0.32f);
  }
  // Off the edge of the loaded tiles it falls; below the stage it is gone.
  root.AddComponent<DestroyFallen>();
  // Just spawned, it flashes and passes through everything but the ground.
  auto& ghost = root.AddComponent<Ghosting>();
  ghost.visibleMeshes.emplace_back(&bodyMesh);
  if (kind.lamps == PursuerLamps::LightBar) {
    auto& blink = root.AddComponent<SirenBlink>();
    blink.litA = LampMaterial(kind.lampA, true);
    blink.darkA = LampMaterial(kind.lampA, false);
    blink.litB = LampMaterial(kind.lampB, true);
    blink.darkB = LampMaterial(kind.lampB, false);
    blink.groupA.emplace_back(&Part(world, body, "LampA", meshes.lampA, blink.litA, false));
    blink.groupB.emplace_back(&Part(world, body, "LampB", meshes.lampB, blink.darkB, false));
  }
  // Hit points and wrecks: a hit that does not wreck it makes its body blink.
  auto& damage = root.AddComponent<MyCollision>();
  root.AddComponent<BeamUp>();
  damage.hitpoints = kind.hitpoints;
  damage.paintable.emplace_back(&bodyMesh);
  const PursuerWrecks wrecks = MakeWreckTemplates(world, kind);
  damage.debris = wrecks.debris;
  damage.altDebris = wrecks.altDebris;
  damage.frozenDebris = wrecks.frozenDebris;
  damage.tmpFix = kWreckOffset;
  // The ground never hurts; the player's car, other pursuers, walls, props and
  // the player's clones do.
  damage.mask = LayerBit(kDefaultLayer) | LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer) |
                LayerBit(kPropLayer) | LayerBit(kPlayerCloneLayer);
  // Left far behind or driven out of sight, it goes quietly back to its pool so
  // the spawners can send one that can still catch up. The sight events come from
  // the body's renderer, so the off-screen check sits on the body.
  root.AddComponent<DestroyDistant>().myCollision = &damage;
  body.AddComponent<DestroyInvisible>().myCollision = &damage;

  root.SetLayerRecursively(kPursuerLayer);
  return root;
}

PursuerCache& Cache(World& world) {
  GameObject* holder = world.Find("PursuerTemplates", true);
  if (PursuerCache* cache = holder ? holder->GetComponent<PursuerCache>() : nullptr) return *cache;
  GameObject& root = world.CreateObject("PursuerTemplates");
  root.DontDestroyOnLoad();
  auto& cache = root.AddComponent<PursuerCache>();
  for (const PursuerKind& kind : PursuerKinds())
    cache.kinds.emplace_back(&MakeTemplate(world, kind));
  return cache;
}

}  // namespace

const std::vector<ObjectRef>& PursuerTemplates(World& world) { return Cache(world).kinds; }

std::vector<ObjectRef> FirstPursuers(World& world) {
  const auto& kinds = PursuerTemplates(world);
  return {kinds[kPoliceCar], kinds[kFuturePolice]};
}

ObjectRef PursuerSpawners(World& world, int stageIndex) {
  PursuerCache& cache = Cache(world);
  if (stageIndex < 0 || stageIndex >= static_cast<int>(cache.spawners.size())) stageIndex = 0;
  ObjectRef& group = cache.spawners[static_cast<size_t>(stageIndex)];
  if (!group) group = &MakeStageSpawners(world, cache.kinds, stageIndex);
  return group;
}

}  // namespace pursuit::content
