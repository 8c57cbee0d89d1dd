/*
 * Turns a trophy kind into a mesh made of coloured boxes. The two public functions both go through
 * Made, which looks in a static table and, when the slot is still empty, has Build add the kind's
 * boxes to a fresh Shape and bakes them into a mesh. Shape's round helpers end in its Box, so one
 * flag there decides between the coloured model and the white silhouette. Later calls for the same
 * kind and version get the stored mesh, so its users share one object.
 */
#include "content/trophies/trophy_models.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/box_mesh_builder.h"

namespace pursuit::content {

namespace {

// Takes channels from 0 to 255 and scales them to the 0 to 1 range, with full opacity. C(220, 50,
// 50) becomes about 0.86, 0.20, 0.20. Values are not clamped.
constexpr Color C(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }
// Shared palette, so a change to one entry recolours each model that uses it. Silhouettes are
// unaffected, because Shape::Box ignores the colour for them.
constexpr Color kRed = C(220, 50, 50), kDarkRed = C(140, 30, 30), kOrange = C(245, 140, 40),
                kYellow = C(250, 210, 50), kGold = C(240, 185, 40), kGreen = C(70, 170, 70),
                kDarkGreen = C(40, 110, 50), kBlue = C(60, 110, 220), kSky = C(120, 190, 240),
                kNavy = C(40, 50, 110), kPurple = C(150, 80, 200), kPink = C(245, 130, 180),
                kWhiteC = C(245, 245, 245), kGrey = C(150, 150, 155), kDarkGrey = C(70, 70, 76),
                kBlack = C(30, 30, 34), kBrown = C(130, 85, 50), kDarkBrown = C(85, 55, 35),
                kTan = C(215, 180, 130), kSilver = C(200, 205, 215), kCyan = C(60, 230, 240),
                kLime = C(160, 230, 60), kStone = C(165, 160, 150);

// A few shapes every model is made of.
struct Shape {
  // Collects the boxes until Made bakes them, so one Shape serves one model.
  BoxMeshBuilder b;
  // Must be set before Build runs, since the colour is fixed at the moment a box is added.
  bool plain = false;  // every box white
  // `c` is the centre and `s` the full edge lengths, so a box rests on the ground when c.y is half
  // of s.y: height 0.3 goes with y 0.15. `euler` is in degrees and turns the box about its own
  // centre.
  void Box(Vec3 c, Vec3 s, Color col, Vec3 euler = Vec3{0.f}) {
    // The colour is swapped here and nowhere else. A model that added boxes to `b` directly would
    // keep its colours in the silhouette.
    b.AddBox(BoxPart{c, s, QuatFromEuler(euler), plain ? Color{1.f, 1.f, 1.f, 1.f} : col});
  }
  // A round slab: three boxes turned about the axis (x, y or z).
  void Disc(Vec3 c, float radius, float thickness, Color col, int axis = 1) {
    // A square looks the same after a quarter turn, so turns of 0, 30 and 60 degrees spread the
    // twelve corners evenly around the circle.
    for (float turn : {0.f, 30.f, 60.f}) {
      // The edge is 1.8 radii, so flat sides lie at 0.9 of the radius and corners reach about 1.27
      // of it. Radius 0.75 gives squares of 1.35 with corners near 0.95.
      Vec3 size{radius * 1.8f, radius * 1.8f, radius * 1.8f};
      Vec3 euler{0.f};
      // Thickness and turn use the same axis. Turning about any other would tilt the slab instead
      // of rounding its rim.
      size[axis] = thickness;
      euler[axis] = turn;
      Box(c, size, col, euler);
    }
  }
  // A ball: a cube and two turned copies.
  void Ball(Vec3 c, float radius, Color col) {
    // Faces of the unturned cube lie at 0.8 of the radius, while the corners stick out to about
    // 1.39 of it. Small parts placed on a ball have to allow for both.
    const float s = radius * 1.6f;
    Box(c, Vec3(s), col);
    Box(c, Vec3(s), col, {45.f, 0.f, 0.f});
    Box(c, Vec3(s), col, {0.f, 45.f, 45.f});
  }
  // A wheel lying across x at `c`.
  void Wheel(Vec3 c, float radius, Color tyre = kBlack, Color hub = kSilver) {
    Disc(c, radius, radius * 0.7f, tyre, 0);
    // The hub is slightly wider than the tyre, 0.75 against 0.7 of the radius, so it shows on both
    // sides. At radius 0.42 that is 0.315 against 0.294.
    Box(c, {radius * 0.75f, radius * 0.7f, radius * 0.7f}, hub);
  }
};

// Adds the boxes of one kind to `m`, which should be empty, as nothing is cleared first. Models
// stand on y = 0 and face +z, so details such as screens and signs go on the +z side.
void Build(Shape& m, TrophyType t) {
  using T = TrophyType;
  // There is no default branch: a kind without a case adds no boxes, and Made would store that
  // empty result. A new kind therefore needs its own case here.
  switch (t) {
    // --- MALL -------------------------------------------------------------------------
    case T::shoppingCart:
      m.Box({0, 0.9f, 0}, {1.6f, 0.9f, 1.1f}, kSilver);
      m.Box({0, 1.36f, 0}, {1.5f, 0.06f, 1.0f}, kDarkGrey);
      m.Box({-0.95f, 1.45f, 0}, {0.1f, 0.1f, 1.2f}, kRed);
      m.Box({0, 0.35f, 0}, {1.5f, 0.08f, 0.9f}, kGrey);
      // Two nested loops place the four wheels. Their centre height equals their radius, so they
      // stand on the ground; keep the two numbers together when resizing.
      for (float x : {-0.6f, 0.6f})
        for (float z : {-0.4f, 0.4f}) m.Wheel({x, 0.18f, z}, 0.18f);
      break;
    case T::phone:
      m.Box({0, 1.1f, 0}, {1.1f, 2.0f, 0.2f}, kBlack);
      // Details are stacked in thin layers to keep their faces from coinciding. The body's front
      // is at z 0.1, this screen fills 0.10 to 0.12, and the green box starts at 0.12.
      m.Box({0, 1.2f, 0.11f}, {0.95f, 1.6f, 0.02f}, kSky);
      m.Box({0, 0.26f, 0.11f}, {0.3f, 0.1f, 0.02f}, kGrey);
      m.Box({0, 1.5f, 0.13f}, {0.6f, 0.25f, 0.02f}, kGreen);
      break;
    case T::bomb:
      m.Ball({0, 0.9f, 0}, 0.8f, kBlack);
      m.Box({0, 1.8f, 0}, {0.35f, 0.35f, 0.35f}, kDarkGrey);
      // A negative turn about z leans the top towards +x. The upper end lands near x 0.25, y 2.30,
      // just where the orange spark sits.
      m.Box({0.15f, 2.1f, 0}, {0.08f, 0.45f, 0.08f}, kTan, {0, 0, -25});
      m.Box({0.28f, 2.35f, 0}, {0.2f, 0.2f, 0.2f}, kOrange, {45, 45, 0});
      break;
    case T::ufos:
      for (int i = 0; i < 2; ++i) {
        // The first saucer hovers low on the left at y 0.8, the second higher on the right at 1.7.
        // Dome and lamp are placed relative to `c`, so each saucer moves as one.
        const Vec3 c{i ? 0.5f : -0.5f, i ? 1.7f : 0.8f, 0};
        m.Disc(c, 0.75f, 0.18f, kSilver);
        m.Disc(c + Vec3{0, 0.18f, 0}, 0.35f, 0.25f, kCyan);
        m.Box(c - Vec3{0, 0.12f, 0}, {0.3f, 0.08f, 0.3f}, kLime);
      }
      break;
    case T::monument:
      m.Box({0, 0.15f, 0}, {1.6f, 0.3f, 1.6f}, kStone);
      m.Box({0, 0.4f, 0}, {1.1f, 0.2f, 1.1f}, kStone);
      m.Box({0, 1.4f, 0}, {0.45f, 1.8f, 0.45f}, kWhiteC);
      m.Box({0, 2.45f, 0}, {0.3f, 0.3f, 0.3f}, kGold, {0, 45, 45});
      break;
    case T::rumbler:
      m.Box({0, 0.7f, 0}, {1.4f, 0.6f, 1.9f}, kPurple);
      m.Box({0, 1.2f, -0.2f}, {1.2f, 0.45f, 1.0f}, kBlack);
      m.Box({0, 0.75f, 1.0f}, {1.2f, 0.25f, 0.1f}, kSilver);
      // Each tyre is 0.294 wide and centred at 0.72, so it spans about 0.57 to 0.87 and is partly
      // sunk into the body, whose side is at 0.7.
      for (float x : {-0.72f, 0.72f})
        for (float z : {-0.6f, 0.6f}) m.Wheel({x, 0.42f, z}, 0.42f);
      break;
    case T::satellite:
      m.Box({0, 1.2f, 0}, {0.6f, 0.6f, 0.6f}, kGold);
      m.Box({-1.0f, 1.2f, 0}, {1.2f, 0.05f, 0.6f}, kBlue);
      m.Box({1.0f, 1.2f, 0}, {1.2f, 0.05f, 0.6f}, kBlue);
      m.Disc({0, 1.75f, 0}, 0.45f, 0.06f, kWhiteC);
      m.Box({0, 0.5f, 0}, {0.12f, 1.0f, 0.12f}, kGrey);
      break;
    case T::camera:
      m.Box({0, 1.0f, 0}, {1.6f, 1.0f, 0.8f}, kBlack);
      // Axis 2 makes the disc face forward. The barrel ends at z 0.75 and the glass spans 0.74 to
      // 0.78, so it shows in front.
      m.Disc({0, 1.0f, 0.55f}, 0.38f, 0.4f, kDarkGrey, 2);
      m.Disc({0, 1.0f, 0.76f}, 0.25f, 0.04f, kSky, 2);
      m.Box({0.5f, 1.6f, 0}, {0.3f, 0.2f, 0.3f}, kRed);
      m.Box({-0.45f, 1.58f, 0}, {0.4f, 0.16f, 0.5f}, kDarkGrey);
      break;
    // --- WINTER -----------------------------------------------------------------------
    case T::balloons:
      m.Ball({-0.45f, 1.9f, 0}, 0.4f, kRed);
      m.Ball({0.45f, 2.0f, 0}, 0.4f, kBlue);
      m.Ball({0, 2.4f, 0.1f}, 0.4f, kYellow);
      // The strings run from y 0.2, inside the weight, to 1.6, just inside the underside of the
      // two lower balloons.
      for (float x : {-0.25f, 0.25f, 0.f}) m.Box({x, 0.9f, 0}, {0.04f, 1.4f, 0.04f}, kWhiteC);
      m.Box({0, 0.12f, 0}, {0.4f, 0.24f, 0.4f}, kDarkGrey);
      break;
    case T::bear:
      m.Ball({0, 0.8f, 0}, 0.7f, kBrown);
      m.Ball({0, 1.75f, 0}, 0.5f, kBrown);
      for (float x : {-0.38f, 0.38f}) m.Ball({x, 2.2f, 0}, 0.17f, kDarkBrown);
      m.Box({0, 1.65f, 0.42f}, {0.3f, 0.22f, 0.2f}, kTan);
      for (float x : {-0.2f, 0.2f}) m.Box({x, 1.85f, 0.43f}, {0.08f, 0.08f, 0.05f}, kBlack);
      break;
    case T::bonsai:
      m.Box({0, 0.25f, 0}, {1.4f, 0.5f, 0.9f}, C(40, 60, 120));
      m.Box({0, 0.9f, 0}, {0.2f, 0.9f, 0.2f}, kDarkBrown, {0, 0, 15});
      m.Box({-0.5f, 1.35f, 0}, {0.9f, 0.35f, 0.7f}, kDarkGreen);
      m.Box({0.45f, 1.75f, 0}, {0.8f, 0.35f, 0.6f}, kGreen);
      m.Box({0, 2.05f, 0}, {0.6f, 0.3f, 0.5f}, kDarkGreen);
      break;
    case T::bossTire:
      m.Disc({0, 1.1f, 0}, 1.05f, 0.8f, kBlack, 2);
      m.Disc({0, 1.1f, 0}, 0.55f, 0.84f, kGold, 2);
      m.Box({0, 1.1f, 0.45f}, {0.3f, 0.3f, 0.05f}, kRed);
      break;
    case T::discoBall:
      m.Ball({0, 1.1f, 0}, 0.85f, kSilver);
      // A step of 1.05 radians is about 60 degrees, so six tiles go once around the ball. The sine
      // of twice that angle staggers them over three heights, about 1.1, 1.45 and 0.75, and then
      // repeats.
      for (int i = 0; i < 6; ++i)
        m.Box({std::cos(i * 1.05f) * 0.7f, 1.1f + std::sin(i * 2.1f) * 0.4f,
               std::sin(i * 1.05f) * 0.7f},
              {0.2f, 0.2f, 0.2f}, i % 2 ? kPink : kCyan, {0, i * 60.f, 0});
      m.Box({0, 2.15f, 0}, {0.06f, 0.5f, 0.06f}, kDarkGrey);
      break;
    case T::fireHydrant:
      m.Box({0, 0.1f, 0}, {1.0f, 0.2f, 1.0f}, kDarkRed);
      m.Box({0, 0.9f, 0}, {0.7f, 1.4f, 0.7f}, kRed);
      m.Box({0, 1.7f, 0}, {0.55f, 0.3f, 0.55f}, kRed, {0, 45, 0});
      m.Box({0, 1.95f, 0}, {0.2f, 0.2f, 0.2f}, kDarkRed);
      m.Box({0, 1.1f, 0}, {1.2f, 0.25f, 0.25f}, kYellow);
      break;
    case T::tombstone:
      m.Box({0, 0.15f, 0}, {1.6f, 0.3f, 1.0f}, kDarkGreen);
      m.Box({0, 1.1f, 0}, {1.2f, 1.6f, 0.35f}, kGrey);
      m.Box({0, 1.9f, 0}, {0.85f, 0.3f, 0.35f}, kGrey);
      m.Box({0, 1.3f, 0.19f}, {0.15f, 0.7f, 0.04f}, kDarkGrey);
      m.Box({0, 1.45f, 0.19f}, {0.5f, 0.15f, 0.04f}, kDarkGrey);
      break;
    case T::heli:
      m.Box({0, 1.0f, 0.2f}, {0.9f, 0.8f, 1.2f}, kNavy);
      m.Box({0, 1.1f, 0.75f}, {0.75f, 0.5f, 0.2f}, kSky);
      m.Box({0, 1.15f, -0.9f}, {0.25f, 0.25f, 1.3f}, kNavy);
      // The 30 degree turn sets the rotor blade off the line of the body, so it reads as a
      // separate part from the front.
      m.Box({0, 1.5f, 0.2f}, {2.6f, 0.05f, 0.2f}, kDarkGrey, {0, 30, 0});
      m.Box({0.14f, 1.35f, -1.5f}, {0.04f, 0.6f, 0.15f}, kDarkGrey);
      for (float x : {-0.45f, 0.45f}) m.Box({x, 0.45f, 0.2f}, {0.08f, 0.08f, 1.4f}, kBlack);
      break;
    // --- WOODS ------------------------------------------------------------------------
    case T::hotelBall:
      m.Box({0, 0.2f, 0}, {1.0f, 0.4f, 1.0f}, kGold);
      m.Ball({0, 1.3f, 0}, 0.8f, kWhiteC);
      m.Box({0, 1.3f, 0.7f}, {0.9f, 0.15f, 0.05f}, kRed);
      m.Box({0, 0.55f, 0}, {0.3f, 0.3f, 0.3f}, kGold);
      break;
    case T::snowman:
      m.Ball({0, 0.65f, 0}, 0.65f, kWhiteC);
      m.Ball({0, 1.55f, 0}, 0.45f, kWhiteC);
      m.Ball({0, 2.2f, 0}, 0.32f, kWhiteC);
      m.Box({0, 2.2f, 0.4f}, {0.1f, 0.1f, 0.35f}, kOrange);
      m.Box({0, 2.6f, 0}, {0.5f, 0.4f, 0.5f}, kBlack);
      m.Box({0, 2.42f, 0}, {0.75f, 0.05f, 0.75f}, kBlack);
      break;
    case T::rocket:
      m.Box({0, 1.2f, 0}, {0.6f, 1.8f, 0.6f}, kWhiteC);
      m.Box({0, 2.25f, 0}, {0.42f, 0.42f, 0.42f}, kRed, {45, 0, 45});
      m.Disc({0, 1.55f, 0.31f}, 0.15f, 0.04f, kSky, 2);
      // One slab passes right through the body and sticks out 0.35 on either side, so two slabs at
      // right angles give four fins.
      for (float a : {0.f, 90.f}) m.Box({0, 0.45f, 0}, {1.3f, 0.6f, 0.08f}, kRed, {0, a, 0});
      m.Box({0, 0.12f, 0}, {0.35f, 0.25f, 0.35f}, kOrange);
      break;
    case T::rockKing:
      m.Box({0, 0.7f, 0}, {1.5f, 1.2f, 1.2f}, kStone, {0, 15, 0});
      m.Box({0.2f, 1.2f, 0.1f}, {1.0f, 0.8f, 0.9f}, kGrey, {0, -20, 10});
      // Spikes stand at x -0.45, -0.15, 0.15 and 0.45. Their feet at y 1.65 are inside the gold
      // band, which joins them into a crown.
      for (int i = 0; i < 4; ++i)
        m.Box({-0.45f + i * 0.3f, 1.85f, 0.1f}, {0.16f, 0.4f, 0.16f}, kGold);
      m.Box({0, 1.65f, 0.1f}, {1.1f, 0.15f, 0.3f}, kGold);
      break;
    case T::tank:
      m.Box({0, 0.45f, 0}, {1.5f, 0.5f, 2.0f}, kDarkGreen);
      for (float x : {-0.8f, 0.8f}) m.Box({x, 0.35f, 0}, {0.35f, 0.6f, 2.1f}, kBlack);
      m.Box({0, 0.95f, -0.1f}, {0.9f, 0.5f, 0.9f}, kGreen);
      // The barrel starts at z 0.25, inside the turret whose front is at 0.35, so no gap shows.
      m.Box({0, 1.0f, 0.9f}, {0.16f, 0.16f, 1.3f}, kDarkGreen);
      break;
    case T::wreckingBall:
      m.Ball({0, 0.75f, 0}, 0.7f, kDarkGrey);
      // Links are 0.28 tall at a spacing of 0.3, leaving a small gap between them. Every second
      // one is turned by 90 degrees and shows its narrow side, as in a chain.
      for (int i = 0; i < 4; ++i)
        m.Box({0, 1.6f + i * 0.3f, 0}, {0.16f, 0.28f, 0.08f}, kGrey, {0, i * 90.f, 0});
      m.Box({0, 1.45f, 0}, {0.3f, 0.2f, 0.3f}, kYellow);
      break;
    case T::ruins:
      m.Box({0, 0.1f, 0}, {2.0f, 0.2f, 1.2f}, kStone);
      m.Box({-0.7f, 1.0f, 0}, {0.35f, 1.6f, 0.35f}, kTan);
      m.Box({0.7f, 0.7f, 0}, {0.35f, 1.0f, 0.35f}, kTan);
      m.Box({-0.2f, 1.85f, 0}, {1.4f, 0.25f, 0.45f}, kTan, {0, 0, -6});
      m.Box({0.55f, 0.3f, 0.4f}, {0.4f, 0.3f, 0.3f}, kStone, {0, 30, 0});
      break;
    case T::cherry:
      m.Ball({-0.45f, 0.6f, 0}, 0.45f, kRed);
      m.Ball({0.45f, 0.7f, 0.1f}, 0.45f, kDarkRed);
      // The stems lean towards each other with opposite turns. Their upper ends meet near x 0 at
      // about y 2, under the leaf.
      m.Box({-0.22f, 1.45f, 0}, {0.06f, 1.1f, 0.06f}, kDarkGreen, {0, 0, -20});
      m.Box({0.22f, 1.5f, 0}, {0.06f, 1.1f, 0.06f}, kDarkGreen, {0, 0, 20});
      m.Box({0.2f, 2.05f, 0}, {0.6f, 0.08f, 0.3f}, kGreen, {0, 0, 20});
      break;
    // --- DESERT -----------------------------------------------------------------------
    case T::barrier:
      for (float x : {-0.8f, 0.8f}) m.Box({x, 0.6f, 0}, {0.15f, 1.2f, 0.15f}, kWhiteC);
      // Five panels as wide as their spacing join into one board from x -1 to 1. Even indices are
      // red, so both ends are red.
      for (int i = 0; i < 5; ++i)
        m.Box({-0.8f + i * 0.4f, 1.05f, 0.1f}, {0.4f, 0.4f, 0.1f}, i % 2 ? kWhiteC : kRed);
      for (float x : {-0.8f, 0.8f}) m.Box({x, 0.05f, 0}, {0.5f, 0.1f, 0.7f}, kDarkGrey);
      break;
    case T::bestDeals:
      m.Box({0, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, kGrey);
      m.Box({0, 1.55f, 0}, {1.9f, 0.9f, 0.12f}, kYellow);
      m.Box({0, 1.75f, 0.07f}, {1.6f, 0.2f, 0.02f}, kRed);
      m.Box({0, 1.4f, 0.07f}, {1.2f, 0.2f, 0.02f}, kRed);
      m.Box({0.85f, 2.05f, 0.07f}, {0.35f, 0.35f, 0.03f}, kGreen, {0, 0, 45});
      break;
    case T::usedCars:
      m.Box({0, 0.55f, 0}, {1.2f, 0.45f, 1.9f}, kTan);
      m.Box({0, 0.95f, -0.15f}, {1.05f, 0.4f, 0.9f}, kSky);
      m.Box({0.25f, 0.8f, 0.6f}, {0.4f, 0.1f, 0.4f}, kBrown, {0, 20, 0});
      m.Box({0, 1.55f, 0}, {1.0f, 0.4f, 0.08f}, kOrange);
      // The post spans y 1.125 to 1.375, a little into both the roof and the sign, so the sign
      // does not float.
      m.Box({0, 1.25f, 0}, {0.06f, 0.25f, 0.06f}, kGrey);
      for (float x : {-0.62f, 0.62f})
        for (float z : {-0.6f, 0.6f}) m.Wheel({x, 0.3f, z}, 0.3f);
      break;
    case T::gas:
      m.Box({0, 1.0f, 0}, {1.0f, 2.0f, 0.7f}, kRed);
      m.Box({0, 1.55f, 0.36f}, {0.7f, 0.45f, 0.02f}, kWhiteC);
      m.Box({0, 0.8f, 0.36f}, {0.5f, 0.35f, 0.02f}, kBlack);
      m.Box({0.58f, 1.0f, 0}, {0.16f, 0.5f, 0.2f}, kDarkGrey);
      m.Box({0, 2.1f, 0}, {1.1f, 0.2f, 0.8f}, kYellow);
      break;
    case T::donut:
      for (int i = 0; i < 8; ++i) {
        // This angle is in radians for cos and sin, while the boxes below take the same step as 45
        // degrees. Change both together with the count of 8. For i = 2 the segment sits at the
        // top, at about x 0, y 1.8.
        const float a = i * 0.785f;
        m.Box({std::cos(a) * 0.7f, 1.1f + std::sin(a) * 0.7f, 0}, {0.55f, 0.55f, 0.5f}, kTan,
              {0, 0, i * 45.f});
        // The icing reaches z 0.28 and the dough 0.25, so the icing shows from the front. Dough
        // segments of 0.55 slightly overlap their neighbours, whose centres are about 0.54 apart.
        m.Box({std::cos(a) * 0.7f, 1.1f + std::sin(a) * 0.7f, 0.18f}, {0.5f, 0.5f, 0.2f}, kPink,
              {0, 0, i * 45.f});
      }
      break;
    case T::turboArrow:
      m.Box({0, 0.05f, 0}, {1.5f, 0.1f, 2.0f}, kDarkGrey);
      for (float z : {-0.4f, 0.4f}) {
        // Opposite 45 degree turns bring the front ends of the two bars together near x 0, so each
        // pair forms an arrowhead pointing to +z.
        m.Box({-0.35f, 0.14f, z}, {0.25f, 0.08f, 0.9f}, kCyan, {0, 45, 0});
        m.Box({0.35f, 0.14f, z}, {0.25f, 0.08f, 0.9f}, kCyan, {0, -45, 0});
      }
      break;
    case T::dice:
      m.Box({-0.45f, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, kWhiteC, {0, 20, 0});
      m.Box({0.55f, 0.45f, 0.2f}, {0.9f, 0.9f, 0.9f}, kRed, {0, -15, 0});
      // The dots share the white die's 20 degree turn, and their position is the middle of its
      // turned front face: -0.45 + 0.5 * sin 20 is about -0.28, and 0.5 * cos 20 about 0.47.
      // Turning the die means recomputing both.
      for (float y : {0.25f, 0.5f, 0.75f})
        m.Box({-0.28f, y, 0.47f}, {0.16f, 0.16f, 0.04f}, kBlack, {0, 20, 0});
      for (float y : {0.25f, 0.65f})
        m.Box({0.65f, y, 0.64f}, {0.15f, 0.15f, 0.04f}, kWhiteC, {0, -15, 0});
      break;
    case T::scenters:
      m.Box({0, 1.8f, 0}, {0.1f, 0.25f, 0.05f}, kWhiteC);
      m.Box({0, 1.0f, 0}, {1.0f, 1.4f, 0.05f}, kGreen, {0, 0, 0});
      m.Box({0, 1.0f, 0}, {0.7f, 1.4f, 0.05f}, kGreen, {0, 0, 45});
      m.Box({0, 1.0f, 0}, {1.3f, 0.6f, 0.05f}, kLime);
      m.Box({0, 0.5f, 0.03f}, {0.5f, 0.2f, 0.03f}, kDarkGreen);
      break;
    // --- CAR SHOP ---------------------------------------------------------------------
    case T::oilCan:
      m.Box({0, 0.75f, 0}, {1.0f, 1.5f, 0.6f}, kYellow);
      m.Box({0, 0.8f, 0.31f}, {0.7f, 0.6f, 0.02f}, kBlack);
      m.Box({0.3f, 1.65f, 0}, {0.25f, 0.3f, 0.25f}, kRed);
      m.Box({-0.2f, 1.6f, 0}, {0.5f, 0.12f, 0.12f}, kDarkGrey);
      break;
    case T::blade:
      m.Box({0, 0.15f, 0}, {0.6f, 0.3f, 0.6f}, kDarkGrey);
      m.Box({0, 0.55f, 0}, {0.18f, 0.6f, 0.18f}, kBrown);
      m.Box({0, 0.9f, 0}, {0.9f, 0.12f, 0.2f}, kGold);
      m.Box({0, 1.75f, 0}, {0.3f, 1.6f, 0.06f}, kSilver);
      // A square of 0.21 stood on its corner has a diagonal of about 0.3, the width of the blade,
      // so it closes the blade in a point.
      m.Box({0, 2.6f, 0}, {0.21f, 0.21f, 0.06f}, kSilver, {0, 0, 45});
      break;
    case T::antenna:
      m.Box({0, 0.1f, 0}, {1.0f, 0.2f, 1.0f}, kDarkGrey);
      m.Box({0, 1.2f, 0}, {0.12f, 2.2f, 0.12f}, kSilver);
      // The width is derived from the height, so the rungs get shorter going up: 1.0, 0.8 and 0.6.
      for (float y : {1.0f, 1.5f, 2.0f}) m.Box({0, y, 0}, {1.4f - y * 0.4f, 0.06f, 0.06f}, kSilver);
      m.Box({0, 2.35f, 0}, {0.2f, 0.2f, 0.2f}, kRed);
      break;
    case T::ufoHouse:
      m.Box({0, 0.55f, 0}, {1.3f, 1.1f, 1.1f}, kWhiteC);
      m.Box({0, 1.2f, 0}, {1.5f, 0.2f, 1.3f}, kBlue);
      m.Disc({0, 1.6f, 0}, 0.8f, 0.2f, kSilver);
      m.Disc({0, 1.8f, 0}, 0.35f, 0.25f, kLime);
      m.Box({0, 0.4f, 0.56f}, {0.35f, 0.7f, 0.02f}, kBrown);
      break;
    case T::containers:
      m.Box({0, 0.4f, 0}, {1.9f, 0.8f, 0.9f}, kBlue);
      m.Box({0.2f, 1.2f, 0}, {1.9f, 0.8f, 0.9f}, kOrange, {0, 8, 0});
      // Ribs sit just in front of the lower container's front face, which is at z 0.45.
      for (int i = 0; i < 5; ++i)
        m.Box({-0.8f + i * 0.4f, 0.4f, 0.46f}, {0.05f, 0.7f, 0.02f}, kNavy);
      break;
    case T::cone:
      m.Box({0, 0.06f, 0}, {1.3f, 0.12f, 1.3f}, kOrange);
      for (int i = 0; i < 4; ++i) {
        // Widths shrink from 0.9 to 0.3 in four steps. The height of each step equals the spacing
        // of the centres, so the steps stack without gaps, and the second one is the white band.
        const float w = 0.9f - i * 0.2f;
        m.Box({0, 0.3f + i * 0.45f, 0}, {w, 0.45f, w}, i == 1 ? kWhiteC : kOrange);
      }
      break;
    case T::flyingCar:
      m.Box({0, 1.2f, 0}, {1.1f, 0.4f, 1.9f}, kPink);
      m.Box({0, 1.55f, -0.15f}, {0.9f, 0.35f, 0.9f}, kSky);
      for (float x : {-0.75f, 0.75f})
        m.Box({x, 1.1f, 0}, {0.5f, 0.1f, 1.2f}, kCyan, {0, 0, x > 0 ? -15.f : 15.f});
      m.Box({0, 0.7f, 0}, {0.5f, 0.12f, 0.5f}, kOrange);
      m.Box({0, 0.35f, 0}, {0.25f, 0.5f, 0.25f}, kYellow);
      break;
    case T::joystick:
      m.Box({0, 0.25f, 0}, {1.5f, 0.5f, 1.1f}, kBlack);
      m.Box({0, 0.9f, -0.1f}, {0.12f, 0.9f, 0.12f}, kDarkGrey, {15, 0, 0});
      m.Ball({0, 1.4f, -0.25f}, 0.25f, kRed);
      m.Box({0.5f, 0.55f, 0.3f}, {0.25f, 0.1f, 0.25f}, kYellow);
      break;
    // --- RUINS ------------------------------------------------------------------------
    case T::computer:
      m.Box({0, 1.2f, 0}, {1.5f, 1.1f, 0.9f}, kTan);
      m.Box({0, 1.25f, 0.46f}, {1.15f, 0.8f, 0.02f}, kDarkGreen);
      m.Box({0, 1.4f, 0.48f}, {0.8f, 0.1f, 0.02f}, kLime);
      m.Box({0, 0.5f, 0}, {1.6f, 0.3f, 1.0f}, kTan);
      m.Box({0, 0.2f, 0.6f}, {1.5f, 0.1f, 0.5f}, kStone);
      break;
    case T::can:
      m.Disc({0, 0.8f, 0}, 0.55f, 1.5f, kRed);
      m.Disc({0, 1.58f, 0}, 0.48f, 0.06f, kSilver);
      m.Disc({0, 0.02f, 0}, 0.48f, 0.06f, kSilver);
      m.Box({0, 0.9f, 0.5f}, {0.6f, 0.4f, 0.05f}, kWhiteC);
      break;
    case T::vhs:
      m.Box({0, 0.9f, 0}, {1.9f, 1.1f, 0.3f}, kBlack);
      for (float x : {-0.45f, 0.45f}) m.Disc({x, 1.0f, 0.16f}, 0.25f, 0.03f, kWhiteC, 2);
      m.Box({0, 0.5f, 0.16f}, {1.2f, 0.22f, 0.02f}, kOrange);
      break;
    case T::skullKeys:
      m.Box({0, 1.4f, 0}, {0.9f, 0.8f, 0.8f}, kWhiteC);
      m.Box({0, 0.9f, 0.1f}, {0.6f, 0.35f, 0.6f}, kWhiteC);
      for (float x : {-0.2f, 0.2f}) m.Box({x, 1.45f, 0.41f}, {0.22f, 0.22f, 0.02f}, kBlack);
      m.Box({0.7f, 0.5f, 0}, {0.1f, 0.9f, 0.05f}, kGold, {0, 0, -30});
      m.Box({0.95f, 0.15f, 0}, {0.25f, 0.1f, 0.05f}, kGold, {0, 0, -30});
      break;
    case T::keys:
      m.Disc({0, 1.8f, 0}, 0.35f, 0.06f, kGrey, 2);
      for (float a : {-20.f, 20.f}) {
        // `a` serves as both the tilt in degrees and, scaled, the sideways offset. For -20 the
        // shaft is centred at x -0.4 and leans back inwards, so its upper end reaches the ring.
        m.Box({a * 0.02f, 1.0f, 0}, {0.14f, 1.2f, 0.05f}, a < 0 ? kGold : kSilver, {0, 0, a});
        m.Box({a * 0.045f, 0.5f, 0}, {0.3f, 0.12f, 0.05f}, a < 0 ? kGold : kSilver, {0, 0, a});
      }
      break;
    // --- FUTURE -----------------------------------------------------------------------
    case T::vokk:
      m.Box({0, 0.9f, 0}, {1.0f, 1.2f, 0.8f}, kPurple);
      m.Box({0, 1.8f, 0}, {0.8f, 0.6f, 0.7f}, kPurple);
      m.Box({0, 1.85f, 0.36f}, {0.6f, 0.18f, 0.02f}, kCyan);
      for (float x : {-0.65f, 0.65f}) m.Box({x, 1.0f, 0}, {0.25f, 0.9f, 0.25f}, kLime);
      for (float x : {-0.3f, 0.3f}) m.Box({x, 0.2f, 0}, {0.3f, 0.4f, 0.35f}, kDarkGrey);
      m.Box({0, 2.25f, 0}, {0.06f, 0.4f, 0.06f}, kPink);
      break;
    case T::wreck:
      m.Box({0, 0.45f, 0}, {1.3f, 0.5f, 1.9f}, kDarkGrey, {0, 0, 12});
      m.Box({0.1f, 0.85f, -0.2f}, {1.0f, 0.35f, 0.8f}, kBlack, {8, 0, 20});
      m.Box({0.5f, 1.2f, 0.5f}, {0.3f, 0.3f, 0.3f}, kOrange, {30, 30, 0});
      m.Box({0.3f, 1.5f, 0.3f}, {0.2f, 0.2f, 0.2f}, kYellow, {0, 45, 45});
      m.Wheel({-0.75f, 0.3f, 0.6f}, 0.3f);
      break;
    case T::cogs:
      m.Disc({-0.4f, 1.0f, 0}, 0.7f, 0.3f, kSilver, 2);
      m.Disc({0.65f, 1.7f, 0}, 0.45f, 0.3f, kGold, 2);
      for (int i = 0; i < 4; ++i) {
        // Each bar crosses the whole wheel, so four bars at 45 degree steps make eight teeth.
        m.Box({-0.4f, 1.0f, 0}, {1.7f, 0.25f, 0.3f}, kSilver, {0, 0, i * 45.f});
        // The extra 22 degrees is about half the angle between teeth, so the teeth of the two
        // wheels do not line up.
        m.Box({0.65f, 1.7f, 0}, {1.15f, 0.2f, 0.3f}, kGold, {0, 0, i * 45.f + 22.f});
      }
      break;
    case T::pizza:
      m.Box({0, 0.1f, 0}, {1.9f, 0.2f, 1.9f}, kBrown);
      m.Disc({0, 0.25f, 0}, 0.9f, 0.12f, kOrange);
      // A step of 1.26 radians is about 72 degrees, a fifth of a circle. The slices' undersides at
      // y 0.31 rest on the top of the disc.
      for (int i = 0; i < 5; ++i)
        m.Box({std::cos(i * 1.26f) * 0.5f, 0.34f, std::sin(i * 1.26f) * 0.5f},
              {0.25f, 0.06f, 0.25f}, kDarkRed);
      // The negative turn about x tips the top of the lid backwards, away from the front.
      m.Box({0, 0.8f, -0.9f}, {1.9f, 1.2f, 0.08f}, kTan, {-20, 0, 0});
      break;
    case T::remote:
      m.Box({0, 1.0f, 0}, {0.7f, 2.0f, 0.3f}, kDarkGrey);
      m.Box({0, 1.75f, 0.16f}, {0.25f, 0.25f, 0.03f}, kRed);
      // Integer division gives the row and the remainder the column, two buttons to a row. For i =
      // 5 that is x 0.15, y 0.75; the first row is green.
      for (int i = 0; i < 6; ++i)
        m.Box({(i % 2) * 0.3f - 0.15f, 1.35f - (i / 2) * 0.3f, 0.16f}, {0.18f, 0.16f, 0.03f},
              i < 2 ? kGreen : kSilver);
      m.Box({0, 2.05f, 0}, {0.3f, 0.08f, 0.32f}, kCyan);
      break;
  }
}

// Returns the cached mesh for a kind in its coloured or white version. `type` must be a real kind
// below TrophyTypes::kCount, because it indexes the table unchecked.
MeshPtr Made(TrophyType type, bool plain) {
  // Static, so the table starts with empty pointers and keeps its meshes until the program ends.
  // The two versions have separate rows and are built independently.
  static std::array<std::array<MeshPtr, TrophyTypes::kCount>, 2> made;
  // Has to be a reference: the assignment below fills the table's slot through it. With a copy,
  // the model would be rebuilt on each call.
  MeshPtr& mesh = made[plain ? 1 : 0][static_cast<size_t>(type)];
  if (!mesh) {
    Shape m;
    m.plain = plain;
    Build(m, type);
    // The prefix keeps the names of a kind's two meshes apart.
    mesh = m.b.Build(std::string(plain ? "TrophyShape_" : "Trophy_") +
                     std::string(TrophyTypes::name(type)));
  }
  return mesh;
}

}  // namespace

MeshPtr TrophyMesh(TrophyType type) { return Made(type, false); }
// Uses the same Build as the coloured mesh, so the outlines match and a change to a model reaches
// both versions.
MeshPtr TrophySilhouetteMesh(TrophyType type) { return Made(type, true); }

}  // namespace pursuit::content
