#pragma once
// A trophy pickup on a stage. Each time it becomes active it shows one kind,
// drawn from its candidate list with the candidates' weights; the player's car
// driving into it collects that kind (the game manager stops the clock and
// shows the popup) and the pickup goes away.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "progress/trophy_types.h"

namespace pursuit {

class MeshRenderer;
class Random;

// One candidate of a pickup: its kind, the kind's model and how often it shows.
struct TrophySlot {
  MeshPtr mesh;
  TrophyType myType = TrophyType::shoppingCart;
  int rarity = 10;  // a weight: 30 shows three times as often as 10
};

class TrophyCollectible : public Cloneable<TrophyCollectible> {
 public:
  std::vector<TrophySlot> trophies;
  TrophyType trophyType = TrophyType::shoppingCart;
  Ref<MeshRenderer> myMeshFilter;
  MeshPtr myMesh;
  ObjectRef container;  // what shows the model; hidden until a kind is drawn

  // The slot a draw picks: every slot's kind counts `rarity` times, one of all
  // those entries is drawn uniformly, and the first slot of the drawn kind
  // answers. -1 when no slot has a weight.
  static int DrawSlot(std::span<const TrophySlot> slots, Random& random);

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  bool drawn_ = false;  // a kind is shown; without one there is nothing to collect
};

}  // namespace pursuit
