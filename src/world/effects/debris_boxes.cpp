#include "world/effects/debris_boxes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace pursuit {

DebrisBoxes::DebrisBoxes(const DebrisBoxes& other)
    : Cloneable(other),
      meshRenderer(other.meshRenderer),
      count(other.count),
      minSize(other.minSize),
      maxSize(other.maxSize),
      minSpeed(other.minSpeed),
      maxSpeed(other.maxSpeed),
      minLift(other.minLift),
      maxLift(other.maxLift),
      gravity(other.gravity),
      spin(other.spin),
      lifetime(other.lifetime),
      colorA(other.colorA),
      colorB(other.colorB),
      groundY(other.groundY) {
  MakeMesh();
}

void DebrisBoxes::MakeMesh() {
  mesh_ = std::make_shared<Mesh>("Debris");
  mesh_->dynamic = true;
  pieces_.reserve(kMaxPieces);
  builder_.Reserve(static_cast<size_t>(std::clamp(count, 0, kMaxPieces)), mesh_.get());
}

void DebrisBoxes::Awake() {
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  MeshRenderer* renderer = meshRenderer.get();
  if (!renderer) {
    mesh_.reset();  // nothing would show what it builds
    return;
  }
  if (!mesh_) MakeMesh();  // added by hand rather than copied
  renderer->mesh = mesh_;
}

void DebrisBoxes::OnEnable() {
  if (!seeded_) {
    seeded_ = true;
    rng_.Seed(world().random().NextU32() | 1u);
  }
  age_ = 0.f;
  Throw();
  Rebuild();
}

void DebrisBoxes::Throw() {
  pieces_.clear();
  const int n = std::clamp(count, 0, kMaxPieces);
  if (mesh_) {
    // Where the pieces can get to in their life: as far as the fastest flies
    // without slowing, as high as the strongest lift carries against gravity,
    // plus the largest piece turned any way. A little more, so that a camera
    // moving for a frame does not bring unwritten pieces into view.
    const float speed = std::max(std::fabs(minSpeed), std::fabs(maxSpeed));
    const float lift = std::max(std::fabs(minLift), std::fabs(maxLift));
    const float size = std::max(std::fabs(minSize), std::fabs(maxSize));
    const float life = std::max(lifetime, 0.f);
    const float rise = gravity > 0.f ? lift * lift / (2.f * gravity) : lift * life;
    constexpr float kMargin = 2.f;
    const float out = 0.3f + speed * life + size + kMargin;
    mesh_->hasReach = true;
    mesh_->reach = {Vec3(-out, groundY - kMargin, -out),
                    Vec3(out, groundY + 0.5f + rise + size + kMargin, out)};
  }
  for (int i = 0; i < n; ++i) {
    Piece p;
    const Vec2 dir = rng_.InsideUnitCircle();
    const float len = glm::length(dir);
    const Vec2 out = len > 1e-4f ? dir / len : Vec2(1.f, 0.f);
    const float speed = rng_.Range(minSpeed, maxSpeed);
    p.size = rng_.Range(minSize, maxSize);
    p.position = Vec3(out.x, 0.f, out.y) * 0.3f + Vec3(0.f, groundY + 0.5f, 0.f);
    p.velocity = Vec3(out.x * speed, rng_.Range(minLift, maxLift), out.y * speed);
    p.axis = rng_.OnUnitSphere();
    p.spinRate = rng_.Range(-spin, spin);
    p.angle = rng_.Range(0.f, 360.f);
    p.color = Color::Lerp(colorA, colorB, rng_.Value());
    pieces_.push_back(p);
  }
}

void DebrisBoxes::Update() {
  const float dt = world().time().deltaTime();
  if (dt <= 0.f || pieces_.empty()) return;
  age_ += dt;
  for (Piece& p : pieces_) {
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    const float floor = groundY + p.size * 0.5f;
    if (p.position.y < floor) {
      // A dull bounce that scrubs off most of the speed.
      p.position.y = floor;
      if (p.velocity.y < 0.f) p.velocity.y = -p.velocity.y * 0.35f;
      p.velocity.x *= 0.6f;
      p.velocity.z *= 0.6f;
      p.spinRate *= 0.6f;
    }
    p.angle += p.spinRate * dt;
  }
  if (age_ >= lifetime) pieces_.clear();
  // Out of sight, the pieces fly on unwritten: the mesh's reach keeps it culled
  // by where they can be, and the frame it comes into view it is written again.
  if (pieces_.empty() || InSight()) Rebuild();
}

bool DebrisBoxes::InSight() const {
  const MeshRenderer* renderer = meshRenderer.get();
  // Without a render system that culls, nothing says it is out of sight.
  return !renderer || !world().system<RenderSystem>() || renderer->isVisible();
}

void DebrisBoxes::Rebuild() {
  if (!mesh_) return;
  builder_.Clear();
  // Pieces shrink over the last third of their life.
  const float fade = std::clamp((lifetime - age_) / std::max(lifetime / 3.f, 1e-3f), 0.f, 1.f);
  for (const Piece& p : pieces_) {
    BoxPart part;
    part.center = p.position;
    part.size = Vec3(p.size * fade);
    part.rotation = glm::angleAxis(glm::radians(p.angle), p.axis);
    part.color = p.color;
    builder_.AddBox(part);
  }
  builder_.BuildInto(*mesh_);
}

}  // namespace pursuit
