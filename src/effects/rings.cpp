/*
 * Runs two circles of marker objects, one shrinking and one growing. Awake copies and places the
 * markers and prepares the line; each later step draws the line through the markers where they
 * last stood, changes dynamicRadius and moves them to the new circle. The shrinking ring finds its
 * victims with rays along its edge, while the growing one enlarges a trigger collider and leaves
 * the hits to RingSweep. Both finish by setting isDone, then destroying the markers and their own
 * object, so a later update does nothing.
 */
#include "effects/rings.h"

#include <algorithm>
#include <cmath>

#include "effects/tesla_coil.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"
#include "world/remove_anim.h"

namespace pursuit {

namespace {

// Point i of `count` evenly spaced on a level circle, starting at +z and turning towards +x: with
// count 4 and r 10, i = 1 is 90 degrees, an offset of (10, 0, 0). `count` must not be zero.
Vec3 OnCircle(Vec3 centre, float r, int i, int count) {
  const float a = glm::radians(static_cast<float>(i) * 360.f / static_cast<float>(count));
  return centre + Vec3{std::sin(a) * r, 0.f, std::cos(a) * r};
}

// The copies are left inactive so that the caller can place them before they show. The list stays
// empty without a source and may end short if a copy fails, so users go by its size and not by
// `count`.
void MakeMarkers(World& world, const ObjectRef& source, GameObject& owner, int count,
                 std::vector<ObjectRef>& into) {
  into.clear();
  const GameObject* marker = source.get();
  if (!marker) return;
  into.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* copy = world.Instantiate(*marker, &owner);
    if (!copy) break;
    copy->SetActive(false);
    into.emplace_back(copy);
  }
}

void DestroyAll(World& world, std::vector<ObjectRef>& list) {
  for (const ObjectRef& r : list) {
    if (GameObject* go = r.get()) world.Destroy(go);
  }
  list.clear();
}

// A missing manager counts as game over, so a wave cannot linger without one.
bool GameOver() {
  const GameManager* gm = GameManager::Instance();
  return !gm || gm->isGameOver();
}

}  // namespace

// --- the electric ring ---------------------------------------------------------------------

void Border::Awake() {
  layerMask = LayerBit(kPursuerLayer);
  MakeMarkers(world(), borderMarker, gameObject(), count, markers);
  for (Vec3& p : randomPos)
    p = world().random().InsideUnitSphere() * static_cast<float>(distMultiplier);
  initRadius = radius;
  dynamicRadius = static_cast<float>(radius);
  const GameManager* gm = GameManager::Instance();
  const GameObject* target = gm ? gm->getPlayerTransform(false) : nullptr;
  currentOrigo = target ? target->transform.position() : transform().position();
  PlaceMarkers();
  // Switched on only after PlaceMarkers, so that no marker shows at the spot where it was copied.
  for (const ObjectRef& r : markers) {
    if (GameObject* m = r.get()) m->SetActive(true);
  }
  if (LineRenderer* line = lineRenderer.get()) {
    line->useWorldSpace = true;
    line->loop = true;
    line->SetPositionCount(count);
    DrawLine(waveAmplitude * std::sin(static_cast<float>(world().time().time()) * waveSpeed) +
             1.1f);
    line->SetEnabled(false);
  }
}

void Border::PlaceMarkers() {
  for (int i = 0; i < static_cast<int>(markers.size()); ++i) {
    GameObject* m = markers[static_cast<size_t>(i)].get();
    if (!m) continue;
    const Vec3 p = OnCircle(currentOrigo, dynamicRadius, i, count);
    m->transform.SetPosition(p);
    const Vec3 in = currentOrigo - p;
    if (glm::dot(in, in) > 1e-6f) m->transform.SetRotation(LookRotation(glm::normalize(in)));
  }
}

// Where a marker is missing the computed circle point stands in, which keeps the loop closed. The
// four offsets are dealt out in turn, so point 5 takes randomPos[1].
void Border::DrawLine(float width) {
  LineRenderer* line = lineRenderer.get();
  if (!line) return;
  if (line->positionCount() != count) line->SetPositionCount(count);
  line->widthMultiplier = width;
  for (int i = 0; i < count; ++i) {
    const GameObject* m =
        i < static_cast<int>(markers.size()) ? markers[static_cast<size_t>(i)].get() : nullptr;
    const Vec3 p = m ? m->transform.position() : OnCircle(currentOrigo, dynamicRadius, i, count);
    line->SetPosition(i, p + randomPos[static_cast<size_t>(i) % randomPos.size()]);
  }
}

void Border::LateUpdate() {
  if (isDone) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm || gm->isPaused()) return;
  if (gm->isGameOver()) {
    End(false);
    return;
  }
  // The four offsets change places every frame: the ring crackles.
  for (size_t i = 0; i < randomPos.size(); ++i) {
    // Drawing j from i upwards makes this a Fisher-Yates shuffle. It relies on the integer Range
    // leaving out its upper bound; otherwise j could be 4, past the end.
    const size_t j = static_cast<size_t>(
        world().random().Range(static_cast<int>(i), static_cast<int>(randomPos.size())));
    std::swap(randomPos[i], randomPos[j]);
  }
  const float t = static_cast<float>(world().time().time());
  if (LineRenderer* line = lineRenderer.get()) line->SetEnabled(true);
  // With waveAmplitude at 1 the sum swings between 0 and 2, and the clamp stops the line from
  // vanishing or swelling: a sine of -0.8 gives 0.2, drawn as 0.4.
  DrawLine(std::clamp(waveAmplitude * std::sin(t * waveSpeed) + 1.f, 0.4f, 1.4f));
  const GameObject* car = gm->getPlayerTransform(true);
  currentOrigo = (car ? car->transform.position() : currentOrigo) + kVecUp;
  // The radius is tested before it shrinks, so it can end slightly below the minimum; the closing
  // blast comes on the next unpaused frame.
  if (dynamicRadius > minimumRadius) {
    dynamicRadius -= static_cast<float>(shrinkSpeed) * world().time().deltaTime();
    PlaceMarkers();
    Sweep();
    return;
  }
  End(true);
}

// Tests the edge as a closed polygon, one ray per chord, the last one wrapping round to point 0.
// With 18 points at radius 50 a chord is about 17.4 units long. A ray reports a single hit, so
// each chord strikes at most one car per frame.
void Border::Sweep() {
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  for (int i = 0; i < count; ++i) {
    const Vec3 from = OnCircle(currentOrigo, dynamicRadius, i, count);
    const Vec3 to = OnCircle(currentOrigo, dynamicRadius, (i + 1) % count, count);
    const Vec3 chord = to - from;
    const float length = glm::length(chord);
    // Coinciding points, as with a count of 1, have no direction, and the division below would
    // fail.
    if (length <= 0.f) continue;
    RaycastHit hit;
    if (!physics->Raycast(from, chord / length, hit, length, layerMask, QueryTriggers::Ignore))
      continue;
    GameObject* car = hit.gameObject;
    // The collider that was hit may belong to a child of the car, so the search goes up through
    // the parents.
    MyCollision* damage = car ? car->GetComponentInParent<MyCollision>() : nullptr;
    if (!damage) continue;
    // All hits of a frame share this one coil, so the visible bolt ends at the last of them,
    // though every car found is dealt with.
    if (TeslaCoilSingle* tesla = myTesla.get()) tesla->Strike(hit.point);
    damage->ClearKill(false);
  }
}

// The blast marks a ring that has closed fully; game over ends it without one. The pending check
// keeps the object from being destroyed twice.
void Border::End(bool withBlast) {
  isDone = true;
  if (withBlast) {
    if (PoolManager* pools = PoolManager::Instance())
      pools->RespawnPooled("ghostExplosion", currentOrigo);
  }
  DestroyAll(world(), markers);
  if (!gameObject().destroyPending()) world().Destroy(&gameObject());
}

void Border::RemapRefs(RefRemap& remap) {
  remap(borderMarker);
  remap(markers);
  remap(lineRenderer);
  remap(myTesla);
}

// --- the expanding wave ------------------------------------------------------------------------

void BombCircleWave::Awake() {
  if (SphereCollider* c = colli.get()) {
    c->isTrigger = true;
    c->radius = static_cast<float>(radius);
  }
  MakeMarkers(world(), borderMarker, gameObject(), count, markers);
  const GameManager* gm = GameManager::Instance();
  // Read once, so the wave keeps this centre while the car drives on, whereas the electric ring
  // reads its centre anew each frame.
  currentOrigo = (gm ? gm->getPlayerPos() : transform().position()) + kVecUp;
  dynamicRadius = static_cast<float>(radius);
  if (LineRenderer* line = lineRenderer.get()) {
    line->useWorldSpace = true;
    line->loop = true;
    line->SetPositionCount(count);
    line->SetEnabled(false);
  }
  PlaceMarkers(false);
  for (const ObjectRef& r : markers) {
    if (GameObject* m = r.get()) m->SetActive(true);
  }
}

// On the ground, each marker looks down from 10 units above the circle to 10 below it and stands 1
// above what it finds: with the centre at y = 1 and ground at y = 3, the marker goes to 4. Where
// nothing is found it keeps the circle's height.
void BombCircleWave::PlaceMarkers(bool onGround) {
  PhysicsWorld* physics = onGround ? PhysicsWorld::Of(world()) : nullptr;
  const LayerMask ground = LayerBit(kDefaultLayer) | LayerBit(kGroundLayer);
  for (int i = 0; i < static_cast<int>(markers.size()); ++i) {
    GameObject* m = markers[static_cast<size_t>(i)].get();
    if (!m) continue;
    Vec3 p = OnCircle(currentOrigo, dynamicRadius, i, count);
    RaycastHit hit;
    if (physics &&
        physics->Raycast(p + kVecUp * 10.f, -kVecUp, hit, 20.f, ground, QueryTriggers::Ignore)) {
      p.y = hit.point.y + 1.f;
    }
    m->transform.SetPosition(p);
    const Vec3 in = currentOrigo - p;
    if (glm::dot(in, in) > 1e-6f) m->transform.SetRotation(LookRotation(glm::normalize(in)));
  }
}

// Watches for game over on frame updates as well, so the end does not depend on a physics step.
void BombCircleWave::Update() {
  if (!isDone && GameOver()) DestroyMe();
}

void BombCircleWave::FixedUpdate() {
  if (isDone) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm || gm->isGameOver()) {
    DestroyMe();
    return;
  }
  // A halt freezes the wave without ending it: the radius is kept and growth goes on from there.
  if (gm->isHalted() || world().time().timeScale() <= 0.f) return;
  if (LineRenderer* line = lineRenderer.get()) {
    line->SetEnabled(true);
    for (int i = 0; i < count && i < static_cast<int>(markers.size()); ++i) {
      if (const GameObject* m = markers[static_cast<size_t>(i)].get())
        line->SetPosition(i, m->transform.position());
    }
  }
  // Tested before growing, so the last step may overshoot: with a 0.02 s step the radius gains 2,
  // and 74 becomes 76 before the following step ends the wave.
  if (dynamicRadius < maxRadius) {
    dynamicRadius += static_cast<float>(growthSpeed) * world().time().fixedDeltaTime();
    // The wave is centred on the object; the object stands where the car was.
    transform().SetPosition(currentOrigo);
    if (SphereCollider* c = colli.get()) c->radius = dynamicRadius;
    PlaceMarkers(true);
    return;
  }
  DestroyMe();
}

void BombCircleWave::DestroyMe() {
  isDone = true;
  DestroyAll(world(), markers);
  if (!gameObject().destroyPending()) world().Destroy(&gameObject());
}

void BombCircleWave::RemapRefs(RefRemap& remap) {
  remap(borderMarker);
  remap(markers);
  remap(colli);
  remap(lineRenderer);
}

// A hit counts for the object that carries the rigidbody, since the collider may sit on a child
// whose layer and components differ. A collider without a body answers for itself.
void RingSweep::OnTriggerEnter(Collider& other) {
  const Rigidbody* rb = other.attachedRigidbody();
  GameObject& who = rb ? rb->gameObject() : other.gameObject();
  if (!who.activeInHierarchy()) return;
  if (who.layer() == kPursuerLayer) {
    if (MyCollision* damage = who.GetComponent<MyCollision>()) damage->KillByExplosion();
  } else if (who.layer() == kPropLayer) {
    if (RemoveAnim* anim = who.GetComponent<RemoveAnim>()) anim->GotHit();
  }
}

}  // namespace pursuit
