#pragma once
// What a car model tells the code that drives it: the collider it should get,
// where its wheels are, which node is the body that rolls and pitches, which
// wheels steer, and every renderer of the car (the body's first) for hiding,
// re-skinning, blinking and breaking apart. It sits on the model's root and is
// copied with it; the references then point into the copy.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit::content {

class CarModelInfo : public Cloneable<CarModelInfo> {
 public:
  int carIndex = -1;
  // A box in the car's own space, from the ground to the top of the cabin,
  // covering the body and cabin (wings, blades and mirrors may stick out).
  Vec3 colliderCenter{0.f};
  Vec3 colliderSize{1.f};
  // Hub centres in the car's own space, and each wheel's radius (same order).
  std::vector<Vec3> wheelPositions;
  std::vector<float> wheelRadii;
  bool hovers = false;  // no wheels touch the ground

  // The node that rolls and pitches (the controller's carBody); the cabin and
  // the body's parts are its children, the wheels are not.
  ObjectRef body;
  // Every wheel (they may spin about x), and the front ones (they steer about y).
  std::vector<ObjectRef> wheels;
  std::vector<ObjectRef> frontWheels;
  // Every mesh renderer of the model, the body's first.
  std::vector<Ref<MeshRenderer>> renderers;
  // The lit parts (lamps, sirens, neon): hidden when the car breaks apart.
  std::vector<ObjectRef> lights;
  // The siren lamps, when the car has any.
  ObjectRef siren;
  // A part that may come off at a first hit (spoiler, sign, ladder, bar...), or none.
  ObjectRef loosePart;
  // The car's own material, whose main texture is the paint texture.
  MaterialPtr carMaterial;

  void RemapRefs(RefRemap& remap) override {
    remap(body);
    remap(wheels);
    remap(frontWheels);
    remap(renderers);
    remap(lights);
    remap(siren);
    remap(loosePart);
  }
};

}  // namespace pursuit::content
