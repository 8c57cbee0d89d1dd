#pragma once
// The 63 player cars as data: one row per car of the catalogue, in car-index
// order. A row gives the proportions, the palette, the cabin, the wheels, the
// lamps and a short list of special parts; the model builders turn a row into
// boxes. Headless code reads the numbers here without building any mesh.
//
// Car space: x to the right, y up, z forward; the origin is on the ground under
// the middle of the car. Lengths are in world units (a plain car is ~3.8 long).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace pursuit::content {

// Which colour of the car a box takes. Main, Second and Trim are the colours the
// car menu repaints; Accent and Glass stay as the car was made; Custom boxes carry
// their own colour.
enum class Tone : uint8_t { Main, Second, Trim, Accent, Glass, Custom };

// Outline of the lower body seen from above.
enum class BodyShape : uint8_t {
  Box,      // a car body with rounded corners
  Wedge,    // low nose, high tail (sports cars)
  Round,    // an octagon-like blob (frog, bug, bubble cars)
  Cab,      // a cab at the front on a low chassis; the rear is a part (bed, box, tank)
  Plane,    // a slim fuselage with a pointed nose
  Saucer,   // a disc
  Formula,  // slim tub with side pods (open-wheel racers, dragsters)
  Slice,    // a triangle narrowing to the front
};

enum class CabinShape : uint8_t {
  None,
  Box,     // glass house with a roof panel: windscreen and rear window show from above
  Sloped,  // low and raked (coupes, sports cars)
  Van,     // roof running back from a short windscreen
  Bubble,  // stacked glass dome
  Open,    // windscreen and seats only
  Canopy,  // a roof on four posts (rickshaw)
};

enum class WheelLayout : uint8_t {
  Four,
  Six,     // a front axle and two rear axles
  Three,   // one front wheel in the middle
  Tracks,  // two crawler tracks instead of wheels
  Hover,   // no wheels: the body floats
};

enum class LightStyle : uint8_t { Pair, Quad, Bar };

enum class PartKind : uint8_t {
  None,
  Deco,         // one box (or a mirrored pair) as given
  Stripes,      // `count` racing stripes over body and roof, `size.x` wide, `pos.x` apart
  Checker,      // a chequered band along both top edges of the body
  Spoiler,      // rear wing on two posts: span, thickness, chord; raised by pos.y
  RoofSign,     // a sign box on the roof
  LightBar,     // siren lamps: `color` on the left, `color2` on the right
  CargoBox,     // a box body on the chassis, `count` roof ribs
  Flatbed,      // an open bed: floor and walls
  Ladder,       // two rails and `count` rungs
  Blade,        // a dozer or plough blade in front with its arms
  Wings,        // main wing across, tail plane and fin at the back
  Propeller,    // a hub and two blades at the nose
  Dish,         // a satellite dish on a mast
  RoofRack,     // rails with luggage
  BullBar,      // bars in front of the nose
  SpareTire,    // a tyre hanging on the back
  Exhaust,      // upright stacks (mirrored when asked)
  LampRow,      // `count` lamps in a row, lit
  FairyLights,  // coloured bulbs round the roof edge, lit
  Spots,        // `count` round-ish spots scattered over the area of `size` (spot size `detail`)
  WindowRow,    // `count` side windows along both sides
  Dome,         // a stacked dome: diameter size.x, height size.y
  Tree,         // a little fir tree with a star
  Pixels,       // a pixel picture (`count` picks it) over the area of `size`
  Bands,        // `count` bands across the car over the area of `size`, `detail` thick
  Spikes,       // `count` spikes in a row across `size.x`, each `size.z` long
  Speakers,     // `count` loudspeaker boxes in a row
  Engine,       // an exposed engine block with pipes; a blower when `detail` > 0
};

// Where a part's `pos` is measured from.
enum class Anchor : uint8_t {
  Ground,   // the car's origin
  BodyTop,  // the top of the lower body, at its middle
  RoofTop,  // the top of the cabin roof, at the cabin's middle
  Front,    // the front end of the body, at half body height
  Rear,     // the rear end of the body, at half body height
};

// `pos` is the offset from the anchor to the middle of the part's underside; Deco
// boxes and the parts hung on the front or the rear are placed by their centre.
struct CarPart {
  PartKind kind = PartKind::None;
  Tone tone = Tone::Main;
  Anchor anchor = Anchor::BodyTop;
  Vec3 pos{0.f};
  Vec3 size{0.f};
  bool mirror = false;  // also a copy at -x
  bool glow = false;    // drawn unlit, as a lamp
  int count = 0;
  float detail = 0.f;
  Color color{};   // Tone::Custom, and the first lamp colour
  Color color2{};  // the second lamp colour
  std::string_view name{};  // the part's object name; empty: the kind's own name

  // Small modifiers so that the table reads as one line per part.
  CarPart Of(Tone t) const { CarPart p = *this; p.tone = t; return p; }
  CarPart Custom(Color c) const { CarPart p = *this; p.tone = Tone::Custom; p.color = c; return p; }
  CarPart Colors(Color a, Color b) const { CarPart p = *this; p.color = a; p.color2 = b; return p; }
  CarPart Mirrored() const { CarPart p = *this; p.mirror = true; return p; }
  CarPart Lit() const { CarPart p = *this; p.glow = true; return p; }
  CarPart Times(int n) const { CarPart p = *this; p.count = n; return p; }
  CarPart Detail(float d) const { CarPart p = *this; p.detail = d; return p; }
  CarPart Named(std::string_view n) const { CarPart p = *this; p.name = n; return p; }
};

inline CarPart Part(PartKind kind, Anchor anchor, Vec3 pos, Vec3 size) {
  CarPart p;
  p.kind = kind;
  p.anchor = anchor;
  p.pos = pos;
  p.size = size;
  return p;
}

struct CarProportions {
  float length, width, height, rideHeight;  // lower body: size and height of its floor
};

struct CarPalette {
  Color main, second, accent, glass, trim;
};

struct CarCabin {
  CabinShape shape;
  float z;       // centre along the car
  float length;
  float width;   // fraction of the body width
  float height;
  Tone roof;
};

struct CarWheels {
  WheelLayout layout;
  float wheelBase;  // front to rear axle; 0: 0.62 of the length
  float frontRadius, rearRadius;
  float width;
  Color hub;
  float track = 0.f;       // x of the rear wheel centres; 0: just inside the body side
  float frontTrack = 0.f;  // x of the front wheel centres; 0: as the rear
};

struct CarLights {
  Color head, tail;
  LightStyle style;
};

inline constexpr int kMaxCarParts = 7;

struct CarModelRow {
  std::string_view name;
  BodyShape body;
  CarProportions dims;
  CarPalette paint;
  CarCabin cabin;
  CarWheels wheels;
  CarLights lights;
  std::array<CarPart, kMaxCarParts> parts{};
};

inline constexpr int kCarModelCount = 63;

// The row of car `index`; an index outside 0..62 gives car 0, as the game does
// for a bad selection.
const CarModelRow& CarModelData(int index);
int CarModelCount();

// Heights derived from a row.
float BodyTop(const CarModelRow& row);
float RoofTop(const CarModelRow& row);

}  // namespace pursuit::content
