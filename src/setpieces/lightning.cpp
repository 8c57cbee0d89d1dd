/*
 * Draws two kinds of lightning as jittering lines and lets an object claim the strikes. Salama
 * waits, strikes, and keeps its bolt and `destroyer` at the target spot until the time is up; the
 * spot is the target registered with GameManager, or else a random point around the player.
 * ThunderTarget registers and withdraws that target as it is enabled and disabled. Pallosalama
 * crackles around its own position without needing the manager.
 */
#include "setpieces/lightning.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

// --- the bolt -------------------------------------------------------------------------------

void Salama::RemapRefs(RefRemap& remap) {
  remap(destroyer);
  remap(myAudio);
  remap(lineRenderer);
}

float Salama::Now() const { return static_cast<float>(world().time().time()); }

// The shortest pause is twice the bolt's duration, so one bolt is due to end before the next
// begins.
void Salama::Schedule() { nextStrike = Now() + world().random().Range(2.f * duration, maxPause); }

void Salama::OnEnable() {
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  Random& random = world().random();
  Hide();
  Schedule();
  // Markers are offsets from the strike point, each `edgeLength` higher than the last and pushed
  // sideways at random. The first stays zero, so the bolt's foot is exactly on the target; a count
  // below 1 still gives that one point.
  markers.assign(static_cast<size_t>(std::max(count, 1)), Vec3{0.f});
  const Transform& t = transform();
  for (size_t i = 1; i < markers.size(); ++i) {
    const float side = static_cast<float>(random.Range(-maxAmplitude, maxAmplitude));
    const float along = static_cast<float>(random.Range(-maxAmplitude, maxAmplitude));
    markers[i] =
        kVecUp * (static_cast<float>(i) * edgeLength) + t.right() * side + t.forward() * along;
  }
  for (Vec3& p : randomPos) p = random.InsideUnitSphere() * static_cast<float>(maxAmplitude);
  // Redraw writes one point per marker, so the two sizes must match.
  points_.resize(markers.size());
}

void Salama::OnDisable() {
  // With no markers Redraw returns early, until OnEnable builds them again.
  markers.clear();
  Hide();
}

void Salama::Hide() {
  isLightningVisible = false;
  if (LineRenderer* line = lineRenderer.get()) line->SetEnabled(false);
  // The destroyer is moved away rather than switched off, so a strike only has to set its
  // position.
  if (GameObject* d = destroyer.get()) d->transform.SetPosition(kParked);
}

void Salama::Strike() {
  // Scheduled before the manager is checked; otherwise, without a manager, Update would call
  // Strike again every frame.
  Schedule();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->isThunderTarget()) {
    targetSpot = gm->getThunderTarget();
  } else {
    Random& random = world().random();
    const float a = random.Range(0.f, 360.f);
    const float d = random.Range(minDistanceFromPlayer, maxDistanceFromPlayer);
    // A point on a ring around the player: an angle of 90 degrees and a distance of 30 give 30
    // units along z. The height is then set to ground level, 0.
    targetSpot =
        gm->playerPos() + Vec3{std::cos(glm::radians(a)), 0.f, std::sin(glm::radians(a))} * d;
    targetSpot.y = 0.f;
  }
  ++strikes;
  if (AudioSource* a = myAudio.get()) a->Play();
  isLightningVisible = true;
  endAt = Now() + duration;
  // Zero makes the next jitter due at once, whatever was left from the previous bolt.
  nextJitter = 0.f;
  if (LineRenderer* line = lineRenderer.get()) line->SetEnabled(true);
  if (GameObject* dest = destroyer.get()) dest->transform.SetPosition(targetSpot);
  setpieces::Pooled("flashLarge", targetSpot);
  Redraw();
}

void Salama::Redraw() {
  LineRenderer* line = lineRenderer.get();
  if (!line || markers.empty()) return;
  // Shuffling the offsets while `jitterIndex_` runs on gives each marker a new shift per redraw,
  // while the bolt's overall shape stays the same.
  world().random().Shuffle(randomPos);
  points_[0] = targetSpot;
  for (size_t i = 1; i < markers.size(); ++i) {
    points_[i] = targetSpot + markers[i] + randomPos[jitterIndex_++ % randomPos.size()];
  }
  line->SetPositions(points_);
  const float t = Now();
  line->widthMultiplier = std::max(0.1f, minLineWidth + waveAmplitude * std::sin(t * waveSpeed));
}

void Salama::Update() {
  const float now = Now();
  GameManager* gm = GameManager::Instance();
  // Tested before the visibility check, because a hidden bolt is just the one waiting to strike.
  if (now >= nextStrike) Strike();
  if (!isLightningVisible) return;
  // A registered target keeps the bolt on it.
  if (gm && gm->isThunderTarget()) {
    targetSpot = gm->getThunderTarget();
    // The destroyer follows a moving target every frame, the drawn line only at its next jitter.
    if (GameObject* dest = destroyer.get()) dest->transform.SetPosition(targetSpot);
  }
  if (now >= endAt) {
    Hide();
    return;
  }
  if (now >= nextJitter) {
    nextJitter = now + freq;
    Redraw();
  }
}

// --- the ball ---------------------------------------------------------------------------------

void Pallosalama::Awake() {
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  const Vec3 u = kVecUp, r = kVecRight, f = kVecForward;
  // Thirteen unit directions, level or upwards and none down; normalizing the diagonals puts all
  // ends at the same radius.
  spots_ = {u,
            r,
            -r,
            f,
            -f,
            glm::normalize(u + r),
            glm::normalize(u - r),
            glm::normalize(u + f),
            glm::normalize(u - f),
            glm::normalize(r + f),
            glm::normalize(r - f),
            glm::normalize(-r - f),
            glm::normalize(f - r)};
  for (Vec3& s : spots_) s *= myRadius;
  // Point i reads spot i - 1, so thirteen spots plus the centre allow at most 14 points; a count
  // of 20 becomes 14.
  points_.resize(static_cast<size_t>(std::clamp(count, 1, static_cast<int>(spots_.size()) + 1)));
  // The line's room now: its first crackle in a chase then allocates nothing.
  if (LineRenderer* line = lineRenderer.get())
    line->SetPositionCount(static_cast<int>(points_.size()));
}

void Pallosalama::Update() {
  const float now = static_cast<float>(world().time().time());
  LineRenderer* line = lineRenderer.get();
  if (!line || now < next_) return;
  next_ = now + freq;
  world().random().Shuffle(spots_);
  const Vec3 c = transform().position();
  points_[0] = c;
  // One continuous line from the centre through the shuffled spots, so it zigzags between them
  // instead of returning to the centre.
  for (size_t i = 1; i < points_.size(); ++i) points_[i] = c + spots_[i - 1];
  line->SetPositions(points_);
  line->widthMultiplier = std::max(0.1f, minLineWidth + waveAmplitude * std::sin(now * waveSpeed));
}

// --- target and secret ---------------------------------------------------------------------

void ThunderTarget::OnEnable() {
  if (GameManager* gm = GameManager::Instance()) gm->SetThunderTarget(true, &gameObject());
}

void ThunderTarget::OnDisable() {
  // Withdraws only its own registration, so a target that has since taken its place stays
  // registered.
  if (GameManager* gm = GameManager::Instance(); gm && gm->thunderTarget.get() == &gameObject())
    gm->SetThunderTarget(false, nullptr);
}

void AchievementThunderstruck::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  setpieces::SecretAchievement(achievementId);
}

}  // namespace pursuit
