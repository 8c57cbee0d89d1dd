/*
 * Builds its marks and oil copies up front and lends them out by their active flag: an inactive
 * object is free, and activating it takes it. Awake registers the pooler as the current one and
 * Start fills the pools, so lookups before Start find nothing. SkidFade times a mark from its
 * activation and deactivates it, which frees it again.
 */
#include "vehicles/skid_pooler.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit {

namespace {
// Set at creation, for the world it was made in (a test makes many worlds).
struct Current {
  uint64_t worldSerial = 0;
  Ref<SkidPooler> pooler;
};
Current g_current;
}  // namespace

// The serial comparison keeps a pooler registered in one world from being handed out in another.
SkidPooler* SkidPooler::current() {
  const World* w = World::current();
  if (!w || w->serial() != g_current.worldSerial) return nullptr;
  return g_current.pooler.get();
}

void SkidPooler::Awake() { g_current = {world().serial(), this}; }

void SkidPooler::RemapRefs(RefRemap& remap) {
  remap(oilTemplate);
  remap(pooledSkidmark);
  remap(pooledOil);
}

void SkidPooler::Start() {
  World& w = world();
  if (!skidMat) skidMat = MakeMaterial({0.08f, 0.08f, 0.08f, 0.6f}, BlendMode::Transparent);
  pooledSkidmark.reserve(static_cast<size_t>(pooledAmount));
  for (int i = 0; i < pooledAmount; ++i) {
    GameObject& mark = w.CreateObject("skidmark_" + std::to_string(i));
    mark.SetActive(false);
    // Four corners and both faces of one quad, in world space: the object stays
    // at the origin and only the mesh is rewritten.
    auto mesh = std::make_shared<Mesh>("skidmark");
    mesh->dynamic = true;
    mesh->positions.assign(4, Vec3(0.f));
    mesh->normals.assign(4, kVecUp);
    mesh->uvs = {{1.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
    // The second pair of triangles repeats the first with reversed winding, so the mark shows from
    // above whichever way the wheel travelled.
    mesh->indices = {0, 1, 2, 0, 2, 3, 0, 3, 2, 0, 2, 1};
    auto& r = mark.AddComponent<MeshRenderer>(std::move(mesh), skidMat);
    r.castShadows = false;
    r.material();  // its own copy now, so fading it later allocates nothing
    auto& fade = mark.AddComponent<SkidFade>();
    fade.life = markLife;
    fade.alpha = skidMat->color.a;
    pooledSkidmark.emplace_back(&mark);
  }
  if (const GameObject* oil = oilTemplate.get()) {
    pooledOil.reserve(static_cast<size_t>(pooledAmount));
    for (int i = 0; i < pooledAmount; ++i) {
      GameObject* copy = w.Instantiate(*oil);
      if (!copy) break;
      copy->SetActive(false);
      pooledOil.emplace_back(copy);
    }
  }
}

// Nothing is reserved here: until the caller activates the result, the next call returns the same
// object.
static GameObject* FirstInactive(const std::vector<ObjectRef>& pool) {
  for (const ObjectRef& ref : pool) {
    GameObject* go = ref.get();
    if (go && !go->activeSelf()) return go;
  }
  return nullptr;
}

GameObject* SkidPooler::GetPooledObject() const { return FirstInactive(pooledSkidmark); }
GameObject* SkidPooler::GetPooledOil() const { return FirstInactive(pooledOil); }

int SkidPooler::freeMarks() const {
  int n = 0;
  for (const ObjectRef& ref : pooledSkidmark) {
    if (const GameObject* go = ref.get(); go && !go->activeSelf()) ++n;
  }
  return n;
}

// Each activation restarts the clock and restores the opacity that the previous fade wore down.
void SkidFade::OnEnable() {
  bornAt = static_cast<float>(world().time().time());
  if (auto* r = GetComponent<MeshRenderer>()) r->material().color.a = alpha;
}

void SkidFade::Update() {
  const float age = static_cast<float>(world().time().time()) - bornAt;
  if (age >= life) {
    gameObject().SetActive(false);
    return;
  }
  const float start = life * fadeFrom;
  if (age <= start) return;
  if (auto* r = GetComponent<MeshRenderer>()) {
    // With life 2, fadeFrom 0.5 and alpha 0.6, the fade starts at age 1 and stands at 0.3 at age
    // 1.5.
    r->material().color.a = alpha * (1.f - (age - start) / (life - start));
  }
}

}  // namespace pursuit
