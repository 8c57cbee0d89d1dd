/*
 * Times the parts of the laser and the flicker of the grid on the game clock. LaserTail and
 * LaserTailLine both step next_ by a fixed freq, sample their own moving object and destroy it
 * after count steps. LaserScaler shrinks its object after a delay, and GridTexture changes one
 * tile at a time. The two tail classes make or size what they need in Awake, so their Update only
 * switches on or rewrites.
 */
#include "effects/laser.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"

namespace pursuit {

namespace {
Vec3 CarOrMarker(const Transform& fallback) {
  const GameManager* gm = GameManager::Instance();
  const GameObject* car = gm ? gm->getPlayerTransform(true) : nullptr;
  return car ? car->transform.position() : fallback.position();
}
}  // namespace

// --- tail pieces ------------------------------------------------------------------------

void LaserTail::Awake() {
  const GameObject* piece = tailPiece.get();
  if (!piece) return;
  pieces_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* copy = world().Instantiate(*piece, transform().position(), kQuatIdentity);
    // A failed copy leaves pieces_ shorter than count; Update checks the size and still counts the
    // step, so the laser ends on time.
    if (!copy) break;
    copy->SetActive(false);
    pieces_.emplace_back(copy);
  }
  next_ = world().time().time();
}

void LaserTail::Update() {
  const double now = world().time().time();
  // A loop, since a long frame can owe several steps: at 0.03 s each, a 0.09 s frame drops about
  // three, all at the present pose. Stepping next_ by freq rather than from now keeps the overall
  // rate.
  while (dropped_ < count && now >= next_) {
    if (static_cast<size_t>(dropped_) < pieces_.size()) {
      if (GameObject* piece = pieces_[static_cast<size_t>(dropped_)].get()) {
        piece->transform.SetPositionAndRotation(transform().position(), transform().rotation());
        piece->SetActive(true);
      }
    }
    ++dropped_;
    next_ += freq;
  }
  if (dropped_ >= count && !gameObject().destroyPending()) world().Destroy(&gameObject());
}

void LaserTail::OnDestroy() {
  // Pieces never dropped go with the laser; dropped ones end by their own timer.
  for (size_t i = static_cast<size_t>(dropped_); i < pieces_.size(); ++i) {
    if (GameObject* piece = pieces_[i].get()) world().Destroy(piece);
  }
}

void LaserTail::RemapRefs(RefRemap& remap) { remap(tailPiece); }

// --- the line ----------------------------------------------------------------------------

void LaserTailLine::Awake() {
  startPos = CarOrMarker(transform());
  paikat.clear();
  paikat.reserve(static_cast<size_t>(count));
  if (LineRenderer* l = line.get()) {
    l->useWorldSpace = true;
    // Every point is there from the start, the ones still to come on the last
    // one, so the line never grows in the chase.
    l->SetPositionCount(count + 1);
    for (int i = 0; i <= count; ++i) l->SetPosition(i, startPos);
  }
  // The first point comes one freq after waking, so with the defaults the eightieth comes at 3.2
  // s.
  next_ = world().time().time() + freq;
}

void LaserTailLine::Update() {
  const double now = world().time().time();
  while (index < count && now >= next_) {
    paikat.push_back(transform().position());
    ++index;
    next_ += freq;
    Redraw();
  }
  if (index >= count && !gameObject().destroyPending()) world().Destroy(&gameObject());
}

void LaserTailLine::Redraw() {
  LineRenderer* l = line.get();
  if (!l || paikat.empty()) return;
  l->SetPosition(0, startPos);
  // The first recorded point is where the laser started, under the first point.
  const int recorded = static_cast<int>(paikat.size());
  // With three points recorded, line point 1 takes paikat[1] and points 2 to 80 all take
  // paikat[2]; paikat[0] shows only until a second point exists. With all 80 recorded, points 79
  // and 80 both sit on paikat[79].
  for (int i = 1; i <= count; ++i) {
    const int at = std::min(i, recorded - 1);
    l->SetPosition(i, paikat[static_cast<size_t>(at)]);
  }
}

void LaserTailLine::RemapRefs(RefRemap& remap) { remap(line); }

// --- the collapse --------------------------------------------------------------------------

void LaserScaler::Awake() { beginAt_ = world().time().time() + kCollapseAfter; }

void LaserScaler::Update() {
  if (!begin) {
    if (world().time().time() < beginAt_) return;
    begin = true;
    cacheScale = transform().localScale();
  }
  // Share of the gap closed this frame: 0.2 for a 0.02 s frame. The clamp stops a frame longer
  // than 0.1 s from shooting past minScale.
  const float k = Clamp01(10.f * world().time().deltaTime());
  const Vec3 s = transform().localScale();
  transform().SetLocalScale(s + (minScale - s) * k);
}

// --- the grid's look ---------------------------------------------------------------------------

void GridTexture::OnEnable() {
  MyUtils::Shuffled(rendit, world().random());
  for (const Ref<Renderer>& r : rendit) {
    if (Renderer* renderer = r.get()) NewTexture(*renderer);
  }
  index = 0;
  nextUpdate = world().time().time() + updateRate;
}

void GridTexture::Update() {
  const double now = world().time().time();
  // The empty test has to come before the modulo below, which would divide by zero.
  if (now < nextUpdate || rendit.empty()) return;
  nextUpdate = now + updateRate;
  if (Renderer* r = rendit[index].get()) {
    NewTexture(*r);
    // Half the time the tile shows a quarter of its texture; the other case resets offset and
    // scale, as the tile may still hold the quarter from its previous turn.
    const bool quarter = world().random().Value() < 0.5f;
    Material& m = r->material();
    m.mainTextureOffset = quarter ? Vec2{0.5f, -0.5f} : Vec2{0.f, 0.f};
    m.mainTextureScale = quarter ? Vec2{0.5f, 0.5f} : Vec2{1.f, 1.f};
  }
  index = (index + 1) % rendit.size();
}

void GridTexture::NewTexture(Renderer& r) {
  if (textures.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(textures.size()));
  r.material().mainTexture = textures[static_cast<size_t>(pick)];
}

void GridTexture::RemapRefs(RefRemap& remap) { remap(rendit); }

}  // namespace pursuit
