/*
 * Moves objects by setting their positions directly and lets an object stand in as the pursuers'
 * target. Wander steps toward random points round the spot stored in Awake, while WanderMovement
 * switches between walking and pausing on one timer, nextPauseAt. Both draw random values in
 * OnEnable, so enabling again changes them.
 */
#include "enemies/wanderers.h"

#include "engine/core/world.h"
#include "game/game_manager.h"

namespace pursuit {

namespace {
float Now(const Component& c) { return static_cast<float>(c.world().time().time()); }
Vec3 Turned(Vec3 v, float degrees) { return glm::angleAxis(glm::radians(degrees), kVecUp) * v; }
}  // namespace

void Wander::Awake() { startSpot = transform().position(); }

void Wander::OnEnable() {
  Random& random = world().random();
  rate = random.Range(2.f, 4.f);
  maxDelta = random.Range(1.f, 4.f);
}

void Wander::Update() {
  const float now = Now(*this);
  if (now > nextMove) {
    nextMove = now + rate;
    targetSpot = startSpot + world().random().InsideUnitSphere() * radius;
    // Targets lie at world height 0 whatever the height of startSpot, so the object sinks or rises
    // to it on the way.
    targetSpot.y = 0.f;
  }
  const Vec3 p = transform().position();
  const Vec3 to = targetSpot - p;
  const float len = glm::length(to), step = maxDelta * world().time().deltaTime();
  // Taking the target exactly within one step prevents overshooting, and also a division by zero
  // when the object is already there.
  transform().SetPosition(len <= step ? targetSpot : p + to / len * step);
}

void WanderMovement::OnEnable() {
  Random& random = world().random();
  // The timer runs on before a run starts, although Update does not, so a long wait makes the
  // first active frame a pause.
  nextPauseAt = Now(*this) + pauseRate + static_cast<float>(random.Range(6, 15));
  dir = Turned(kVecForward, random.Range(0.f, 180.f));
}

void WanderMovement::Update() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->run().gameStarted || gm->run().gameOver) return;
  Random& random = world().random();
  const float now = Now(*this);
  if (now >= nextPauseAt) {
    movementPaused = !movementPaused;
    if (movementPaused) {
      nextPauseAt = now + sleepDuration + random.Range(0.f, 1.f);
      dir = Turned(dir, static_cast<float>(random.Range(60, 300)));
    } else {
      nextPauseAt = now + pauseRate + static_cast<float>(random.Range(6, 15));
    }
  }
  if (!movementPaused) {
    transform().SetPosition(transform().position() +
                            dir * static_cast<float>(speed) * world().time().deltaTime());
  }
}

void SetAsTarget::Start() {
  if (GameManager* gm = GameManager::Instance()) gm->setAltTarget(&gameObject());
}

// Pursuers left chasing an object that is gone would stop in their tracks.
void SetAsTarget::OnDestroy() {
  GameManager* gm = GameManager::Instance();
  // Another object may have become the target since; then it must stay.
  if (!gm || gm->run().altTarget.get() != &gameObject()) return;
  gm->setAltTarget(nullptr);
  gm->UpdateEnemyTarget(gm->getPlayerTransform(false));
}

}  // namespace pursuit
