#include "game/autopilot.h"

#include <algorithm>
#include <cmath>

#include "effects/warp_zone_ctrl.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"

namespace pursuit {
namespace {

// Buttons a player presses to get from start-up into a run, in the order they
// are looked for: the agreement, the rating question, the title, the car and
// stage panels, and the pause panel.
constexpr const char* kButtons[] = {"Accept", "NotNow", "Play", "Start", "Resume"};
constexpr int kTapCooldownFrames = 20;
// How often the pursuers and pickups are listed again, in frames.
constexpr uint64_t kListFrames = 15;
// Sideways from the middle of the car to its front corners, about.
constexpr float kCornerOffset = 0.85f;
// Wandering, a portal within this cosine of straight ahead (45 degrees) draws the car.
constexpr float kWanderPortalCos = 0.7071f;

Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }

bool Live(const GameObject& go) {
  return !go.isTemplate() && !go.destroyPending() && go.activeInHierarchy();
}

}  // namespace

void Autopilot::Drive(const World& world, InputSnapshot& snapshot) {
  if (lifting_) {
    // The finger comes up where it went down: that is the click.
    lifting_ = false;
    if (snapshot.touchCount < kMaxTouches) {
      Touch& t = snapshot.touches[static_cast<size_t>(snapshot.touchCount++)];
      t.id = 1;
      t.phase = TouchPhase::Ended;
      t.position = tapAt_;
    }
    cooldown_ = kTapCooldownFrames;
    return;
  }
  if (cooldown_ > 0) --cooldown_;

  const GameManager* gm = world.Instance<GameManager>();
  const bool driving = gm && gm->run().gameStarted && !gm->run().gameOver && !gm->paused;
  if (driving && gm->isInsideWarpZone()) {
    DriveArena(world, snapshot);
    return;
  }
  if (driving) {
    Steer(world, snapshot);
    return;
  }
  HoldKey(snapshot, Key::A, false);
  HoldKey(snapshot, Key::D, false);
  HoldKey(snapshot, Key::W, false);
  if (cooldown_ > 0) return;
  if (gm && gm->run().gameOver) {
    // After a game over any touch restarts once the game is ready for it.
    if (world.time().realTime() > gm->run().gameOverDone) Tap(snapshot, {2.f, 2.f});
    return;
  }
  PressButton(world, snapshot);
}

void Autopilot::Tap(InputSnapshot& snapshot, Vec2 at) {
  if (snapshot.touchCount >= kMaxTouches) return;
  Touch& t = snapshot.touches[static_cast<size_t>(snapshot.touchCount++)];
  t.id = 1;
  t.phase = TouchPhase::Began;
  t.position = at;
  tapAt_ = at;
  lifting_ = true;
}

bool Autopilot::PressButton(const World& world, InputSnapshot& snapshot) {
  for (const char* name : kButtons) {
    const GameObject* go = world.Find(name);
    if (!go) continue;
    const Button* button = go->GetComponent<Button>();
    const RectTransform* rect = go->GetComponent<RectTransform>();
    if (!button || !button->interactable || !rect) continue;
    const UiRect& r = rect->screenRect();
    if (r.size().x <= 0.f || r.size().y <= 0.f) continue;  // not laid out yet
    Tap(snapshot, r.center());
    return true;
  }
  return false;
}

void Autopilot::ListCandidates(const World& world) {
  const uint64_t frame = world.time().frameCount();
  const bool fresh =
      listedWorld_ == world.serial() && frame >= listedFrame_ && frame - listedFrame_ < kListFrames;
  if (fresh) return;
  listedWorld_ = world.serial();
  listedFrame_ = frame;
  candidates_.clear();
  world.ForEachObject([&](const GameObject& go) {
    // The cheapest tests first: templates are many, and most tags are longer
    // than these two.
    if (go.isTemplate()) return;
    const std::string& tag = go.tag;
    if (tag.size() != 5 && tag.size() != 6) return;
    if (tag == "Enemy") {
      candidates_.push_back({go.id(), Kind::Enemy});
    } else if (tag == "Pickup") {
      candidates_.push_back({go.id(), Kind::Pickup});
    } else if (tag == "Portal") {
      candidates_.push_back({go.id(), Kind::Portal});
    }
  });
}

Vec3 Autopilot::WantedDirection(const World& world, const GameObject& car) {
  const Vec3 pos = Flat(car.transform.position());
  Vec3 want{0.f};
  const GameObject* nearestPickup = nullptr;
  float pickupDist = pickupRange;
  nearestEnemy_ = 1e9f;
  const Vec3 heading = Flat(car.transform.forward());
  const Vec3 side = Flat(car.transform.right());
  bool dodging = false;
  ListCandidates(world);
  for (const Candidate& c : candidates_) {
    const GameObject* go = world.Resolve(c.object);
    if (!go || !Live(*go)) continue;
    const Vec3 d = Flat(go->transform.position()) - pos;
    const float dist = glm::length(d);
    if (dist < 1e-3f) continue;
    if (c.kind == Kind::Portal) continue;  // PortalPull
    if (c.kind == Kind::Enemy) {
      nearestEnemy_ = std::min(nearestEnemy_, dist);
      // Away from every close pursuer, the closer the harder.
      if (dist < enemyRange) want -= d / dist * (enemyPush * (enemyRange - dist) / enemyRange);
      // One closing in from behind is faster on a straight: turn across its
      // path, so that it overshoots (it slides wide in a hard turn, the car
      // does not), away from the side it comes up on.
      if (dist < dodgeRange && glm::dot(heading, d) < 0.f) {
        // The side is kept for the whole dodge, or the car weaves as the
        // pursuer swaps sides behind it.
        if (dodgeSide_ == 0) dodgeSide_ = glm::dot(side, d) > 0.f ? -1 : 1;
        dodging = true;
        want +=
            side * (static_cast<float>(dodgeSide_) * dodgePull * (dodgeRange - dist) / dodgeRange);
      }
    } else if (dist < pickupDist) {
      pickupDist = dist;
      nearestPickup = go;
    }
  }
  if (!dodging) dodgeSide_ = 0;
  if (nearestPickup) want += glm::normalize(Flat(nearestPickup->transform.position()) - pos);
  const Vec3 portal = PortalPull(world, pos, heading);
  if (glm::length(portal) > 0.f) {
    // An open portal near the car outweighs the way home and the road.
    want += portal;
  } else if (wander && legSet_) {
    const Vec3 to = goal_ - pos;
    if (glm::length(to) > 1e-3f) want += glm::normalize(to) * wanderPull;
  } else if (const GameManager* gm = world.Instance<GameManager>()) {
    const Vec3 home{gm->run().playerStartPos.x, 0.f, gm->run().playerStartPos.y};
    const Vec3 back = home - pos;
    const float dist = glm::length(back);
    if (dist > homeRadius) want += back / dist * ((dist - homeRadius) / homeRadius * 3.f);
  }
  // Scenery ahead (buildings, walls, props): turn hard to the clearer side.
  if (PhysicsWorld* physics = PhysicsWorld::Of(world)) {
    const Vec3 f = Flat(car.transform.forward());
    const Vec3 r = Flat(car.transform.right());
    if (glm::length(f) > 1e-3f && glm::length(r) > 1e-3f) {
      const Vec3 fwd = glm::normalize(f), right = glm::normalize(r);
      // Low enough to see the low walls and piles as well as buildings.
      const Vec3 origin = pos + Vec3{0.f, 0.5f, 0.f};
      constexpr LayerMask kScenery = (1u << 0) | (1u << 12);
      auto room = [&](Vec3 dir) {
        RaycastHit hit;
        return physics->Raycast(origin, glm::normalize(dir), hit, lookAhead, kScenery,
                                QueryTriggers::Ignore)
                   ? hit.distance
                   : lookAhead;
      };
      // Straight on, a little to each side, and from both front corners (a post
      // by the corner is missed by the rays from the middle).
      auto fromCorner = [&](float side) {
        RaycastHit hit;
        return physics->Raycast(origin + right * side, fwd, hit, lookAhead, kScenery,
                                QueryTriggers::Ignore)
                   ? hit.distance
                   : lookAhead;
      };
      const float ahead = std::min({room(fwd), room(fwd + right * 0.15f), room(fwd - right * 0.15f),
                                    fromCorner(kCornerOffset), fromCorner(-kCornerOffset)});
      if (ahead < lookAhead) {
        // The side is chosen once and kept until the way is clear: choosing
        // afresh each frame flips sides as the nose swings past the middle,
        // and the car ends up weaving on the spot in front of the wall.
        if (escapeSide_ == 0) {
          const float toRight = room(fwd + right * 0.7f), toLeft = room(fwd - right * 0.7f);
          escapeSide_ = toRight >= toLeft ? 1 : -1;
        }
        const Vec3 turn = right * static_cast<float>(escapeSide_);
        want = turn * (4.f * (lookAhead - ahead) / lookAhead) + fwd * 0.2f + want * 0.25f;
      } else {
        escapeSide_ = 0;
      }
    }
  }
  return want;
}

Vec3 Autopilot::UpdateWanderGoal(Vec3 carPosition) {
  const Vec3 pos = Flat(carPosition);
  const float spacing = std::max(roadSpacing, 1.f);
  auto road = [spacing](float v) { return std::round(v / spacing) * spacing; };
  auto along = [this](Vec3 p) { return axis_ == 0 ? p.x : p.z; };
  if (!legSet_) {
    // The first leg runs along z on the nearest road, as the car starts facing +z.
    axis_ = 1;
    lane_ = road(pos.x);
    legEnd_ = road(pos.z) + spacing * static_cast<float>(wanderLeg);
    legSet_ = true;
  }
  if (along(pos) >= legEnd_ - wanderTurn) {
    const float crossing = legEnd_;
    axis_ = 1 - axis_;
    legEnd_ = road(along(pos)) + spacing * static_cast<float>(wanderLeg);
    lane_ = crossing;
  }
  const float ahead = along(pos) + wanderAhead;
  goal_ = axis_ == 0 ? Vec3{ahead, 0.f, lane_} : Vec3{lane_, 0.f, ahead};
  return goal_;
}

void Autopilot::HoldKey(InputSnapshot& snapshot, Key key, bool held) {
  const auto k = static_cast<size_t>(key);
  if (held) {
    if (!held_.test(k)) snapshot.keysDown.set(k);
    snapshot.keysHeld.set(k);
  } else if (held_.test(k) && !snapshot.keysHeld.test(k)) {
    snapshot.keysUp.set(k);
  }
  held_.set(k, held);
}

Vec3 Autopilot::PortalPull(const World& world, Vec3 carPosition, Vec3 heading) const {
  const Vec3 pos = Flat(carPosition);
  const float along = glm::length(heading) > 1e-3f ? 1.f / glm::length(heading) : 0.f;
  Vec3 best{0.f};
  float bestDist = portalRange;
  for (const Candidate& c : candidates_) {
    if (c.kind != Kind::Portal) continue;
    const GameObject* go = world.Resolve(c.object);
    if (!go || !Live(*go)) continue;
    const Vec3 d = Flat(go->transform.position()) - pos;
    const float dist = glm::length(d);
    if (dist < 1e-3f || dist >= bestDist) continue;
    // Wandering, only a portal on the way ahead: the roads come first.
    if (wander && glm::dot(heading, d) * along < dist * kWanderPortalCos) continue;
    bestDist = dist;
    best = d / dist * portalPull;
  }
  return best;
}

void Autopilot::DriveArena(const World& world, InputSnapshot& snapshot) {
  const GameManager* gm = world.Instance<GameManager>();
  const GameObject* zone = gm ? gm->run().warpZone.get() : nullptr;
  const WarpZoneCtrl* arena =
      zone && zone->activeInHierarchy() ? zone->GetComponent<WarpZoneCtrl>() : nullptr;
  // A press lasts one frame, so the next turn is a fresh press.
  const bool wasPressed =
      held_.test(static_cast<size_t>(Key::A)) || held_.test(static_cast<size_t>(Key::D));
  const int turn = arena && !wasPressed ? arena_.Decide(*arena) : 0;
  HoldKey(snapshot, Key::D, turn > 0);
  HoldKey(snapshot, Key::A, turn < 0);
  HoldKey(snapshot, Key::W, false);
}

void Autopilot::Steer(const World& world, InputSnapshot& snapshot) {
  const GameManager* gm = world.Instance<GameManager>();
  const GameObject* car = gm ? gm->player.get() : nullptr;
  int side = 0;
  if (car) {
    if (wander) {
      if (car->id() != legCar_) legSet_ = false;
      legCar_ = car->id();
      UpdateWanderGoal(car->transform.position());
    }
    const Vec3 want = WantedDirection(world, *car);
    if (glm::length(want) > 0.05f) {
      const float angle = SignedAngle(Flat(car->transform.forward()), want, kVecUp);
      if (angle > deadAngle) side = 1;
      if (angle < -deadAngle) side = -1;
    }
  }
  HoldKey(snapshot, Key::D, side > 0);
  HoldKey(snapshot, Key::A, side < 0);
  // The use key goes down for one frame and comes up on the next, so each
  // press is a fresh one.
  const bool fire = car && gm->isItemPicked() && nearestEnemy_ < fireRange;
  HoldKey(snapshot, Key::W, fire && !held_.test(static_cast<size_t>(Key::W)));
}

}  // namespace pursuit
