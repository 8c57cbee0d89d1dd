#pragma once
// The small building blocks the stages' pieces are made of: a child at a place,
// a box-built mesh drawn plainly or glowing, a trigger box, a solid that hurts.
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material.h"

namespace pursuit {
class World;
class GameObject;
class MeshRenderer;
class BoxCollider;
class BoxMeshBuilder;
}  // namespace pursuit

namespace pursuit::content {

// What the pieces' killers wreck: pursuers, their wrecks, props and loose parts.
LayerMask PursuersAndDebris();

MaterialPtr PlainPieceMaterial();
MaterialPtr GlowMaterial(Color c);

GameObject& Child(World& world, GameObject& parent, const char* name, Vec3 at);
MeshRenderer& Draw(GameObject& go, const BoxMeshBuilder& b, const char* name,
                   MaterialPtr m = nullptr);
BoxCollider& TriggerBox(GameObject& go, Vec3 center, Vec3 size);
// A solid that moves by itself and hurts what it touches (one hit point a contact).
void HurtingBody(GameObject& go, Vec3 center, Vec3 size);

}  // namespace pursuit::content
