/*
 * Supplies the helpers that stage builders share for making child objects, drawing box meshes and
 * adding trigger or hurting colliders.
 */
#include "content/stages/stage_piece_parts.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "world/collision_layers.h"

namespace pursuit::content {

LayerMask PursuersAndDebris() {
  return LayerBit(kPursuerLayer) | LayerBit(kWreckLayer) | LayerBit(kPropLayer) |
         LayerBit(kDetachedLayer);
}

// One material, made at the first call and handed out ever after, so changing it would show on
// every piece drawn with it.
MaterialPtr PlainPieceMaterial() {
  static MaterialPtr m = MakeMaterial(kWhite);
  return m;
}

// Made afresh at each call, so a piece may alter its own glow without touching another's.
MaterialPtr GlowMaterial(Color c) {
  MaterialPtr m = MakeMaterial(c, BlendMode::Additive);
  m->unlit = true;
  return m;
}

GameObject& Child(World& world, GameObject& parent, const char* name, Vec3 at) {
  GameObject& go = world.CreateObject(name, &parent);
  go.transform.SetLocalPosition(at);
  return go;
}

MeshRenderer& Draw(GameObject& go, const BoxMeshBuilder& b, const char* name, MaterialPtr m) {
  return go.AddComponent<MeshRenderer>(b.Build(name), m ? m : PlainPieceMaterial());
}

BoxCollider& TriggerBox(GameObject& go, Vec3 center, Vec3 size) {
  auto& box = go.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.center = center;
  box.size = size;
  return box;
}

void HurtingBody(GameObject& go, Vec3 center, Vec3 size) {
  go.SetLayer(kHurtLayer);
  auto& rb = go.AddComponent<Rigidbody>();
  // A kinematic body without gravity is not pushed about by what it hits; a script or its parent
  // has to move it.
  rb.isKinematic = true;
  rb.useGravity = false;
  auto& box = go.AddComponent<BoxCollider>();
  box.center = center;
  box.size = size;
}

}  // namespace pursuit::content
