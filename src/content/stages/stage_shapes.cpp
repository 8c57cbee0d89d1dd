/*
 * Builds the boxy look of single props and tile landmarks, and reports the boxes that stand for
 * them as obstacles. AddShape appends a prop's boxes to the caller's mesh builder and returns one
 * axis-aligned bounds, often simpler or smaller than what is drawn. AddLandmark also draws into
 * the builder, but appends a bounds to the caller's list only for pieces placed through its solid
 * helper. Both put boxes down mainly through Stand, which works from the bottom of a box, and take
 * most colours from the StageLook.
 */
#include "content/stages/stage_shapes.h"

#include <algorithm>

namespace pursuit::content {

namespace {

// Factors above 1 brighten, so each channel is capped at 1: 0.9 * 1.2 = 1.08 becomes 1. Alpha
// passes through unscaled.
Color Shade(Color c, float f) {
  return {std::min(c.r * f, 1.f), std::min(c.g * f, 1.f), std::min(c.b * f, 1.f), c.a};
}

// A box standing on the ground at `base` (its bottom at base.y).
void Stand(BoxMeshBuilder& b, Vec3 base, Vec3 size, Color c) {
  // AddBox wants the centre, so the box is lifted by half its height: base.y 2 and height 3 give a
  // centre at 3.5 and a bottom still at 2.
  b.AddBox({base.x, base.y + size.y * 0.5f, base.z}, size, c);
}

// The result is a centre plus full sizes, not half extents. The footprint's y is the depth along
// z.
ShapeBounds Bounds(Vec3 base, Vec2 fp, float h) {
  return {{base.x, base.y + h * 0.5f, base.z}, {fp.x, h, fp.y}};
}

}  // namespace

// Appends to `b` without clearing it, so many props can share one mesh. `fp` is the footprint (x,
// then z) and `h` the nominal height; small props such as the car, crate or cone ignore both and
// use fixed sizes. Roofs, caps and trims may rise above `h`, so the drawn top is not always the
// returned top.
ShapeBounds AddShape(BoxMeshBuilder& b, PropShape shape, Vec3 base, Vec2 fp, float h,
                     const StageLook& look, unsigned variant) {
  // Odd variants take tallA, even ones tallB, so neighbours given consecutive numbers alternate.
  const Color body = (variant & 1) ? look.tallA : look.tallB;
  switch (shape) {
    case PropShape::Building: {
      Stand(b, base, {fp.x, h, fp.y}, body);
      // A pitched roof read from above: two sloped halves and a ridge.
      Stand(b, base + Vec3{0, h, 0}, {fp.x + 1.f, 0.6f, fp.y + 1.f}, look.accent);
      // The ridge starts where the 0.6 thick eave slab ends; change one height and the other must
      // follow.
      Stand(b, base + Vec3{0, h + 0.6f, 0}, {fp.x * 0.6f, 0.8f, fp.y + 1.f},
            Shade(look.accent, 0.92f));
      Stand(b, base + Vec3{fp.x * 0.25f, h, -fp.y * 0.25f}, {1.2f, 2.6f, 1.2f}, Shade(body, 0.7f));
      // The bounds stop at the wall top and the bare footprint: the roof's 0.5 overhang per side
      // and the chimney, up to h + 2.6, are left out.
      return Bounds(base, fp, h);
    }
    case PropShape::Shop: {
      Stand(b, base, {fp.x, h, fp.y}, body);
      Stand(b, base + Vec3{0, h, 0}, {fp.x - 1.f, 0.5f, fp.y - 1.f}, Shade(body, 0.8f));
      // Awnings on two sides, roof units on top.
      b.AddBox(base + Vec3{0, 2.6f, fp.y * 0.5f + 0.9f}, {fp.x * 0.8f, 0.3f, 1.8f}, look.accent);
      // Pushed out by half its 1.8 depth, so the inner edge meets the wall. Both awnings lie
      // outside the returned bounds.
      b.AddBox(base + Vec3{fp.x * 0.5f + 0.9f, 2.6f, 0}, {1.8f, 0.3f, fp.y * 0.8f}, look.accent);
      // Roof units start at h + 0.5, the top of the roof slab.
      Stand(b, base + Vec3{-fp.x * 0.2f, h + 0.5f, fp.y * 0.15f}, {2.f, 1.2f, 2.f},
            Color{0.85f, 0.85f, 0.85f});
      Stand(b, base + Vec3{fp.x * 0.2f, h + 0.5f, -fp.y * 0.2f}, {2.6f, 0.8f, 1.6f},
            Color{0.7f, 0.7f, 0.72f});
      return Bounds(base, fp, h);
    }
    case PropShape::Tree: {
      const float s = std::min(fp.x, fp.y);
      // Wide footprints recurse. Each level shrinks the footprint to 0.45, so it ends: a side of
      // 12 gives trees of 5.4, while a side of 24 gives 10.8, which splits once more.
      if (s > 9.f) {
        // A grove: four trees of different heights in the footprint.
        const float q = s * 0.25f;
        const Vec2 spots[] = {{-q, -q}, {q, -q * 0.8f}, {-q * 0.8f, q}, {q, q}};
        // Four consecutive variants hit each remainder of 4 once, so the heights are always 0.7,
        // 0.8, 0.9 and 1.0 of h in some order, and one tree keeps the full height.
        for (unsigned i = 0; i < 4; ++i) {
          AddShape(b, PropShape::Tree, base + Vec3{spots[i].x, 0, spots[i].y}, fp * 0.45f,
                   h * (0.7f + 0.1f * ((variant + i) % 4)), look, variant + i);
        }
        // The bounds of the four trees are dropped for one box over the whole grove, so the space
        // between the trunks counts as filled.
        return {{base.x, base.y + h * 0.5f, base.z}, {s * 0.75f, h, s * 0.75f}};
      }
      const Color leaf = (variant % 3 == 0) ? Shade(look.low, 1.15f) : look.low;
      // The parts overlap to leave no gaps: trunk to 0.4h, lower crown from 0.3h to 0.65h, upper
      // crown from 0.62h to h.
      Stand(b, base, {s * 0.18f, h * 0.4f, s * 0.18f}, look.accent);
      Stand(b, base + Vec3{0, h * 0.3f, 0}, {s, h * 0.35f, s}, Shade(leaf, 0.85f));
      Stand(b, base + Vec3{0, h * 0.62f, 0}, {s * 0.66f, h * 0.38f, s * 0.66f}, leaf);
      // Half the crown width, so the outer leaves reach past the bounds.
      return {{base.x, base.y + h * 0.5f, base.z}, {s * 0.5f, h, s * 0.5f}};
    }
    case PropShape::SnowPile: {
      Stand(b, base, {fp.x, h * 0.35f, fp.y}, look.accent);
      Stand(b, base + Vec3{fp.x * 0.08f, h * 0.35f, 0}, {fp.x * 0.7f, h * 0.3f, fp.y * 0.7f},
            Shade(look.accent, 0.96f));
      Stand(b, base + Vec3{-fp.x * 0.06f, h * 0.65f, fp.y * 0.05f},
            {fp.x * 0.4f, h * 0.25f, fp.y * 0.4f}, kWhite);
      // The layers end at 0.35h, 0.65h and 0.9h, so 0.9h is the real top.
      return Bounds(base, fp, h * 0.9f);
    }
    case PropShape::Dune: {
      const Color sand = (variant & 1) ? look.tallA : look.tallB;
      Stand(b, base, {fp.x, h * 0.3f, fp.y}, sand);
      Stand(b, base + Vec3{fp.x * 0.1f, h * 0.3f, 0}, {fp.x * 0.7f, h * 0.3f, fp.y * 0.75f},
            Shade(sand, 1.05f));
      Stand(b, base + Vec3{fp.x * 0.15f, h * 0.6f, fp.y * 0.05f},
            {fp.x * 0.4f, h * 0.3f, fp.y * 0.45f}, Shade(sand, 1.1f));
      // Deliberately smaller than the drawing, which fills the footprint and reaches 0.9h.
      return Bounds(base, fp * 0.8f, h * 0.6f);
    }
    case PropShape::Cactus: {
      const Color green = look.accent;
      Stand(b, base, {1.f, h, 1.f}, green);
      // Each arm is a short stub joining the trunk to an upright piece further out; the two sides
      // start at different heights.
      Stand(b, base + Vec3{0.9f, h * 0.4f, 0}, {0.8f, 0.6f, 0.6f}, green);
      Stand(b, base + Vec3{1.2f, h * 0.4f, 0}, {0.6f, h * 0.35f, 0.6f}, green);
      Stand(b, base + Vec3{-0.9f, h * 0.55f, 0}, {0.8f, 0.5f, 0.6f}, green);
      Stand(b, base + Vec3{-1.2f, h * 0.55f, 0}, {0.6f, h * 0.3f, 0.6f}, green);
      // Covers just the trunk with 0.1 to spare per side; the arms stick out of it.
      return {{base.x, base.y + h * 0.5f, base.z}, {1.2f, h, 1.2f}};
    }
    case PropShape::Ruin: {
      // Broken walls around a fallen-in room.
      const float t = 1.4f;
      // Walls are centred on the footprint's edges, so they reach 0.7 beyond it.
      Stand(b, base + Vec3{0, 0, fp.y * 0.5f}, {fp.x, h, t}, body);
      Stand(b, base + Vec3{-fp.x * 0.5f, 0, 0}, {t, h * 0.7f, fp.y}, Shade(body, 0.92f));
      Stand(b, base + Vec3{fp.x * 0.3f, 0, -fp.y * 0.5f}, {fp.x * 0.4f, h * 0.45f, t},
            Shade(body, 0.88f));
      Stand(b, base + Vec3{fp.x * 0.5f, 0, fp.y * 0.2f}, {t, h * 0.3f, fp.y * 0.6f}, body);
      Stand(b, base + Vec3{-fp.x * 0.1f, 0, -fp.y * 0.05f}, {fp.x * 0.3f, 0.6f, fp.y * 0.25f},
            look.accent);
      // One box at full height, so the gaps between the walls and the low sides are covered too.
      return Bounds(base, fp, h);
    }
    case PropShape::Column: {
      const float s = std::min(fp.x, fp.y);
      Stand(b, base, {s, 0.5f, s}, Shade(look.low, 0.9f));
      Stand(b, base + Vec3{0, 0.5f, 0}, {s * 0.6f, h, s * 0.6f}, look.low);
      Stand(b, base + Vec3{0, h + 0.5f, 0}, {s, 0.4f, s}, Shade(look.low, 0.9f));
      // Here h is the shaft alone; the 0.5 base and 0.4 cap make the whole h + 0.9.
      return {{base.x, base.y + (h + 0.9f) * 0.5f, base.z}, {s * 0.8f, h + 0.9f, s * 0.8f}};
    }
    case PropShape::NeonTower: {
      Stand(b, base, {fp.x, h, fp.y}, body);
      // Glowing bands and a rim on the roof.
      for (float y = 2.f; y < h - 0.5f; y += 3.f) {
        // Bands are 0.3 wider than the tower so they stand proud of the walls. With h = 12 they
        // sit at 2, 5, 8 and 11; the 0.5 margin in the loop keeps the last one below the roof
        // edge.
        b.AddBox(base + Vec3{0, y, 0}, {fp.x + 0.3f, 0.35f, fp.y + 0.3f},
                 (variant & 1) ? look.accent : look.low);
      }
      Stand(b, base + Vec3{0, h, fp.y * 0.45f}, {fp.x, 0.5f, 0.3f}, look.low);
      Stand(b, base + Vec3{0, h, -fp.y * 0.45f}, {fp.x, 0.5f, 0.3f}, look.accent);
      Stand(b, base + Vec3{fp.x * 0.2f, h, 0}, {fp.x * 0.3f, 1.4f, fp.y * 0.3f}, Shade(body, 1.3f));
      return Bounds(base, fp, h);
    }
    case PropShape::ParkedCar: {
      static const Color kPaints[] = {{0.85f, 0.2f, 0.2f},
                                      {0.2f, 0.45f, 0.85f},
                                      {0.95f, 0.8f, 0.2f},
                                      {0.9f, 0.9f, 0.9f},
                                      {0.2f, 0.7f, 0.35f}};
      // The variant is unsigned, so the index stays in the table: 7 picks entry 2.
      const Color paint = kPaints[variant % 5];
      Stand(b, base + Vec3{0, 0.3f, 0}, {2.f, 0.9f, 4.f}, paint);
      Stand(b, base + Vec3{0, 1.2f, -0.2f}, {1.7f, 0.7f, 2.f}, Shade(paint, 0.75f));
      Stand(b, base + Vec3{0, 1.9f, -0.2f}, {1.5f, 0.06f, 1.8f}, Shade(paint, 1.2f));
      for (float sx : {-1.f, 1.f}) {
        for (float sz : {-1.3f, 1.3f})
          b.AddBox(base + Vec3{sx * 0.95f, 0.35f, sz}, {0.3f, 0.7f, 0.7f}, Color{0.1f, 0.1f, 0.1f});
      }
      // Fixed size with the length along z; the bounds end at 1.6, below the cabin roof at 1.96.
      return {{base.x, base.y + 0.8f, base.z}, {2.f, 1.6f, 4.f}};
    }
    case PropShape::Tires: {
      const Color rubber{0.12f, 0.12f, 0.13f};
      // A step of 0.5 with tires 0.45 high leaves a thin gap that separates them visually. The top
      // one carries the breakable colour.
      for (int i = 0; i < 3; ++i)
        Stand(b, base + Vec3{0, i * 0.5f, 0}, {1.6f, 0.45f, 1.6f},
              i == 2 ? look.breakable : rubber);
      return {{base.x, base.y + 0.75f, base.z}, {1.6f, 1.5f, 1.6f}};
    }
    case PropShape::Crate:
      Stand(b, base, {1.6f, 1.6f, 1.6f}, look.breakable);
      Stand(b, base + Vec3{0, 1.6f, 0}, {1.2f, 0.05f, 1.2f}, Shade(look.breakable, 0.75f));
      return {{base.x, base.y + 0.8f, base.z}, {1.6f, 1.6f, 1.6f}};
    case PropShape::Barrel:
      Stand(b, base, {1.2f, 1.6f, 1.2f}, look.breakable);
      // Hoops are 0.1 wider than the barrel, otherwise they would be hidden inside it.
      Stand(b, base + Vec3{0, 0.5f, 0}, {1.3f, 0.15f, 1.3f}, Shade(look.breakable, 0.6f));
      Stand(b, base + Vec3{0, 1.1f, 0}, {1.3f, 0.15f, 1.3f}, Shade(look.breakable, 0.6f));
      return {{base.x, base.y + 0.8f, base.z}, {1.2f, 1.6f, 1.2f}};
    case PropShape::Snowman:
      Stand(b, base, {1.6f, 1.2f, 1.6f}, look.breakable);
      Stand(b, base + Vec3{0, 1.2f, 0}, {1.1f, 0.9f, 1.1f}, look.breakable);
      Stand(b, base + Vec3{0, 2.1f, 0}, {0.8f, 0.4f, 0.8f}, Color{0.15f, 0.15f, 0.18f});
      // The nose reaches 0.3 out of the head towards +z, which makes that the front.
      b.AddBox(base + Vec3{0, 1.6f, 0.6f}, {0.2f, 0.2f, 0.5f}, Color{0.95f, 0.5f, 0.1f});
      return {{base.x, base.y + 1.2f, base.z}, {1.6f, 2.4f, 1.6f}};
    case PropShape::Tombstone:
      Stand(b, base, {1.4f, 1.6f, 0.5f}, Color{0.6f, 0.6f, 0.64f});
      Stand(b, base + Vec3{0, 1.6f, 0}, {1.f, 0.3f, 0.5f}, Color{0.55f, 0.55f, 0.6f});
      return {{base.x, base.y + 0.95f, base.z}, {1.4f, 1.9f, 0.5f}};
    case PropShape::Cone:
      Stand(b, base, {1.2f, 0.2f, 1.2f}, Shade(look.breakable, 0.6f));
      Stand(b, base + Vec3{0, 0.2f, 0}, {0.8f, 0.6f, 0.8f}, look.breakable);
      Stand(b, base + Vec3{0, 0.8f, 0}, {0.5f, 0.5f, 0.5f}, kWhite);
      return {{base.x, base.y + 0.65f, base.z}, {1.f, 1.3f, 1.f}};
    case PropShape::Pillar: {
      Stand(b, base, {1.4f, h, 1.4f}, look.tallB);
      Stand(b, base + Vec3{0, h, 0}, {1.6f, 0.5f, 1.6f}, look.low);
      // The cap above h is not part of the bounds.
      return {{base.x, base.y + h * 0.5f, base.z}, {1.4f, h, 1.4f}};
    }
  }
  // Each case above returns, so this is reached only by a value without a case: nothing is drawn,
  // yet the plain footprint box comes back.
  return Bounds(base, fp, h);
}

// Coordinates are tile-local with the ground at y = 0. `solids` is appended to, never cleared, and
// a landmark may add many entries or none.
void AddLandmark(BoxMeshBuilder& b, std::vector<ShapeBounds>& solids, Landmark landmark,
                 const StageLook& look) {
  // Draws and records the same box, so mesh and bounds cannot drift apart.
  auto solid = [&](Vec3 base, Vec3 size, Color c) {
    Stand(b, base, size, c);
    solids.push_back({{base.x, base.y + size.y * 0.5f, base.z}, size});
  };
  // Draws only, and takes the centre rather than the base. Use it for ground and overhangs that
  // must not add an obstacle.
  auto flat = [&](Vec3 center, Vec3 size, Color c) { b.AddBox(center, size, c); };
  // A 24 wide pad here spans 7 to 31 on both axes, which leaves the strip within 7 of the tile's
  // axes free.
  const Vec3 a{19.f, 0.f, 19.f};    // the +x+z corner
  const Vec3 o{-19.f, 0.f, -19.f};  // the -x-z corner
  switch (landmark) {
    case Landmark::None:
      return;
    case Landmark::FoodCourt:
      flat(a + Vec3{0, 0.03f, 0}, {24.f, 0.06f, 24.f}, Color{0.85f, 0.8f, 0.7f});
      solid(a, {4.f, 1.2f, 4.f}, Color{0.5f, 0.7f, 0.9f});  // fountain
      for (float dx : {-7.f, 7.f}) {
        for (float dz : {-7.f, 7.f})
          solid(a + Vec3{dx, 0, dz}, {2.4f, 0.9f, 2.4f}, look.accent);  // tables
      }
      solid(o, {18.f, 5.f, 6.f}, look.tallA);
      flat(o + Vec3{0, 3.f, 3.6f}, {16.f, 0.3f, 1.6f}, Color{0.9f, 0.3f, 0.3f});
      return;
    case Landmark::FrozenLake:
      flat(a + Vec3{0, 0.03f, 0}, {24.f, 0.06f, 24.f}, Color{0.7f, 0.86f, 0.96f});
      flat(o + Vec3{0, 0.03f, 0}, {24.f, 0.06f, 24.f}, Color{0.72f, 0.88f, 0.97f});
      solid(o + Vec3{6, 0, 6}, {3.f, 2.f, 3.f}, kWhite);
      return;
    case Landmark::Cemetery:
      flat(a + Vec3{0, 0.03f, 0}, {24.f, 0.06f, 24.f}, Color{0.28f, 0.4f, 0.26f});
      for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
          // Twelve stones: x at 11, 16, 21 and 26, z at 13, 19 and 25.
          solid(a + Vec3{-8.f + i * 5.f, 0, -6.f + j * 6.f}, {1.4f, 1.6f, 0.5f},
                Color{0.62f, 0.62f, 0.66f});
        }
      }
      // Fence on the road sides and a small chapel in the far corner.
      flat(a + Vec3{0, 0.5f, -11.5f}, {24.f, 1.f, 0.3f}, Color{0.2f, 0.2f, 0.22f});
      flat(a + Vec3{-11.5f, 0.5f, 0}, {0.3f, 1.f, 24.f}, Color{0.2f, 0.2f, 0.22f});
      solid(o, {8.f, 6.f, 10.f}, Color{0.5f, 0.48f, 0.5f});
      solid(o + Vec3{0, 6.f, 3.f}, {2.f, 4.f, 2.f}, Color{0.45f, 0.43f, 0.45f});
      return;
    case Landmark::UfoZone:
      flat(a + Vec3{0, 0.03f, 0}, {22.f, 0.06f, 22.f}, Color{0.55f, 0.5f, 0.45f});
      solid(a, {10.f, 1.2f, 10.f}, Color{0.7f, 0.72f, 0.78f});  // the crashed saucer
      solid(a + Vec3{0, 1.2f, 0}, {5.f, 1.4f, 5.f}, Color{0.5f, 0.9f, 0.6f});
      for (float d : {-8.f, 8.f})
        solid(a + Vec3{d, 0, -d}, {1.f, 3.f, 1.f}, Color{0.9f, 0.2f, 0.2f});
      solid(o, {6.f, 3.f, 6.f}, Color{0.35f, 0.38f, 0.35f});  // a bunker
      solid(o + Vec3{0, 3.f, 0}, {0.4f, 6.f, 0.4f}, Color{0.8f, 0.8f, 0.8f});
      return;
    case Landmark::Pyramid:
      for (int i = 0; i < 5; ++i) {
        // Steps of 20, 16, 12, 8 and 4, each 2 high and each its own solid, so the bounds follow
        // the stair shape up to 10.
        const float s = 20.f - i * 4.f;
        solid(a + Vec3{0, i * 2.f, 0}, {s, 2.f, s}, Shade(look.tallA, 1.f + i * 0.03f));
      }
      solid(o, {3.f, 4.f, 6.f}, look.tallB);
      return;
    case Landmark::Scrapyard:
      for (int i = 0; i < 5; ++i) {
        // Piles zigzag between z offsets -4 and 2 with heights 2, 3, 4, 2, 3; 4 apart and 3 wide,
        // they leave a gap of 1 in x.
        solid(a + Vec3{-8.f + i * 4.f, 0, -4.f + (i % 2) * 6.f}, {3.f, 2.f + i % 3, 5.f},
              Shade(Color{0.55f, 0.45f, 0.4f}, 0.8f + 0.1f * (i % 3)));
      }
      solid(o, {4.f, 10.f, 4.f}, Color{0.9f, 0.75f, 0.2f});  // crane
      // The jib rests on the 10 high mast and is drawn without bounds.
      flat(o + Vec3{4.f, 10.5f, 0}, {14.f, 1.f, 1.f}, Color{0.9f, 0.75f, 0.2f});
      return;
    case Landmark::OldArena:
      for (int i = 0; i < 8; ++i) {
        const float ang = glm::radians(i * 45.f);
        // Heights cycle 4, 5, 6 around a circle of radius 9. The blocks stay axis-aligned; only
        // their positions turn.
        solid(a + Vec3{std::cos(ang) * 9.f, 0, std::sin(ang) * 9.f}, {3.f, 4.f + (i % 3), 3.f},
              look.tallA);
      }
      flat(a + Vec3{0, 0.03f, 0}, {12.f, 0.06f, 12.f}, Color{0.8f, 0.7f, 0.5f});
      solid(o, {6.f, 2.f, 6.f}, look.tallB);
      return;
    case Landmark::Spaceport:
      flat(a + Vec3{0, 0.03f, 0}, {22.f, 0.06f, 22.f}, Color{0.2f, 0.2f, 0.28f});
      // Raised to 0.07 so the markings top out at 0.10, above the pad's 0.06, and do not flicker
      // against it.
      flat(a + Vec3{0, 0.07f, 0}, {14.f, 0.06f, 2.f}, look.accent);
      flat(a + Vec3{0, 0.07f, 0}, {2.f, 0.06f, 14.f}, look.accent);
      solid(o, {4.f, 16.f, 4.f}, Color{0.85f, 0.85f, 0.9f});  // the rocket
      solid(o + Vec3{0, 16.f, 0}, {2.f, 3.f, 2.f}, Color{0.95f, 0.3f, 0.3f});
      return;
    case Landmark::CenterRing:
      for (int i = 0; i < 12; ++i) {
        const float ang = glm::radians(i * 30.f);
        // Centred on the tile itself rather than a corner, with no solids added: twelve separate
        // plates, 30 degrees apart.
        flat({std::cos(ang) * 20.f, 0.05f, std::sin(ang) * 20.f}, {3.f, 0.1f, 3.f}, look.accent);
      }
      return;
  }
}

}  // namespace pursuit::content
