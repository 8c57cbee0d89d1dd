// The table of the 63 player cars, one row per car in catalogue order. Every
// model is built from its row by the builders in car_model_builder.cpp; the
// player mostly sees roofs, bonnets and the outline from above, so each row gives
// its car a colour pattern on top and parts that stick out where it counts.
#include <array>

#include "content/cars/car_model_data.h"

namespace pursuit::content {
namespace {

using A = Anchor;
using B = BodyShape;
using C = CabinShape;
using K = PartKind;
using L = LightStyle;
using T = Tone;
using W = WheelLayout;

// Unpacks a colour written as 0xRRGGBB into a Color of floats from 0 to 1, with alpha fixed at 1.
// 0xd8342a, the main colour of car 0, gives 216/255, 52/255 and 42/255, about 0.85, 0.20 and 0.16.
// Since alpha cannot be passed in, a glass colour made here is opaque as well. It is constexpr
// because the shared colours below are constexpr and are built from it.
constexpr Color Hex(uint32_t rgb) {
  // The shift binds tighter than the mask, so rgb >> 16 & 0xff means (rgb >> 16) & 0xff and needs
  // no brackets. The mask also drops bits 24 to 31, so an eight-digit value loses its top byte
  // without any error: 0x80d8342a gives the same colour as 0xd8342a. Dividing by the float 255.f
  // matters, because an integer division would turn every channel below 255 into 0.
  return {static_cast<float>(rgb >> 16 & 0xff) / 255.f, static_cast<float>(rgb >> 8 & 0xff) / 255.f,
          static_cast<float>(rgb & 0xff) / 255.f, 1.f};
}

// The default window colour, a dark blue of about 0.17, 0.23, 0.30. It goes in the fourth place of
// a row's palette, and parts reach it through Tone::Glass, as the sunroof of car 3 does. Rows with
// tinted windows write their own value in that place, such as 0x2a2230 for car 2, so a change here
// leaves those rows as they are.
constexpr Color kGlass = Hex(0x2b3a4c);
// Serves two separate fields. As the fifth palette entry it is a row's trim, which parts pick with
// Tone::Trim; as CarWheels::hub it colours the wheels, as on cars 1, 2 and 8. The two are stored
// apart, so changing a row's trim does not change its hubs, whereas changing this constant moves
// both.
constexpr Color kChrome = Hex(0xc9cdd3);
// The dark alternative to kChrome for the trim entry of a palette. Parts name the tone and not the
// colour, so the same Tone::Trim looks different from row to row: the ladder on car 11 comes out
// nearly black through this constant, while the ladder on car 22 is bright because its row has
// kChrome there.
constexpr Color kDarkTrim = Hex(0x2a2a2e);
// The plain grey hub, about 0.60, 0.63, 0.65. The hover rows (56, 57 and 59) pass it too, next to
// radii and a width of 0, so seeing it in a row does not mean that the car has wheels. In
// CarWheels the hub comes before the optional track values, so a row that sets a track has to give
// a hub first, as car 4 does with kHub, 0.62f.
constexpr Color kHub = Hex(0x9aa0a6);
// A near-white hub, 240/255 or about 0.94 in each channel, used by cars 5, 24, 28 and 43. It is
// held in CarWheels and not in CarPalette, so no Tone refers to it, and a part that should match
// these hubs has to name the colour itself.
constexpr Color kWhiteHub = Hex(0xf0f0f0);
// The warm white head lamp that kPair and kQuad share. Car 36 uses it for head and tail alike,
// which is what makes its two ends match. Car 58 writes the same colour out as Hex(0xfff2c2) in
// its own CarLights, so a new value here would reach the rows using kPair, kQuad or this name, but
// not car 58.
constexpr Color kHead = Hex(0xfff2c2);
// The usual tail lamp red, about 0.88, 0.13, 0.16. Besides kPair and kQuad, several rows with a
// head colour of their own still take it for the tail: cars 42, 44, 48, 54, 57 and 58. Rows whose
// two ends both have special lamps, such as 47, 49, 53 and 59, do not use it and will not follow a
// change.
constexpr Color kTail = Hex(0xe0202a);
// The orange of the lamp rows on cars 10, 15, 26, 34 and 58. Each of them chains Custom(kAmber)
// with Lit(), and both calls are needed: Custom sets the tone and the colour but leaves glow
// alone, while Lit sets only glow. Without Lit the part would keep its orange and lose its unlit
// drawing. The lamp row of car 6 uses a paler yellow of its own.
constexpr Color kAmber = Hex(0xffa41c);
// The first lamp colour of each LightBar in the table (cars 20, 21, 22 and 48), passed through
// Colors, which fills color and color2 but leaves the tone at its default, Main. For a light bar
// the two colour fields count, then, and not the tone. The value is also used away from sirens,
// for the stop sign of car 17 and one of the ribbons of car 24, so changing it repaints those as
// well.
constexpr Color kSirenRed = Hex(0xff2424);
// The second lamp colour of the light bars on cars 20, 21 and 48. Order matters in
// Colors(kSirenRed, kSirenBlue): the first goes to color, the left lamp, and the second to color2,
// the right one. Car 22 pairs its red with kWhite instead, so a light bar cannot be assumed to
// hold a blue lamp.
constexpr Color kSirenBlue = Hex(0x2a5cff);
// Slightly under full white, 248/255 or about 0.97 in each channel. It is given to parts as a
// fixed colour: the roof signs of cars 19 and 57, the eyes of car 27, the sparkles of car 40 and
// the second siren lamp of car 22. The accent of car 19 has the same value written as a literal,
// so the two are equal but not linked.
constexpr Color kWhite = Hex(0xf8f8f8);
// A soft black, 22/255 or about 0.09 in each channel, passed to parts through Custom, for example
// for the antenna of car 3 and the roll bar of car 25. That fixes the colour in the part, so it
// stays black whatever the row's palette holds. A part that should change with the car's dark
// colour has to use Of(Tone::Second) or another palette tone instead.
constexpr Color kBlack = Hex(0x161616);

// The lamp set of most rows. The fields are positional, head then tail then style, and the first
// two have the same type, so swapping them would still compile and put red lamps at the front.
// kHead and kTail must be declared above this line, because a constexpr object can only be built
// from constants already defined. A row needing other colours writes its own CarLights in this
// place, as car 36 does.
constexpr CarLights kPair{kHead, kTail, L::Pair};
// The same colours as kPair with the Quad style, used by cars 1, 6, 16, 28 and 51. Car 58 is a
// Quad as well but spells its lamps out, so a search for this name does not find every four-lamp
// car. There is no shared set for the Bar style: each Bar row has a head colour of its own and
// gives the three fields in place.
constexpr CarLights kQuad{kHead, kTail, L::Quad};

// Holds the rows in a function-local static, which the language builds once, on the first call,
// even when several threads arrive together. That also lets another file's static initialiser ask
// for a car without depending on the order in which files are initialised. The function is private
// to this file; other code goes through CarModelData, which checks the index that this array would
// not.
const std::array<CarModelRow, kCarModelCount>& Table() {
  // A row's position is its car index, so inserting or moving one renumbers the cars after it. Too
  // many rows fail to compile, but too few leave blank rows at the end with an empty name and zero
  // sizes. Fields are positional, and the palette runs main, second, accent, glass, trim, which is
  // not the order of Tone. Omitted track values become 0 and unused part slots get kind None. A
  // row holds at most kMaxCarParts parts; car 41 fills all seven, so one more there needs a larger
  // limit.
  static const std::array<CarModelRow, kCarModelCount> rows = {{
      // 0: the first car, a friendly red hatch with a white roof.
      {"OG", B::Box, {3.7f, 1.85f, 0.6f, 0.32f},
       {Hex(0xd8342a), Hex(0xf4f1e8), Hex(0x222226), kGlass, kChrome},
       {C::Box, -0.25f, 1.7f, 0.86f, 0.52f, T::Second},
       {W::Four, 0.f, 0.36f, 0.36f, 0.3f, kHub}, kPair,
       {Part(K::Deco, A::BodyTop, {0.f, 0.01f, 1.25f}, {0.5f, 0.03f, 0.5f}).Of(T::Second)
            .Named("Badge")}},
      // 1: long bonnet, cabin set back, twin stripes, scoop, wide rear tyres.
      {"MUSCLE", B::Box, {4.3f, 2.0f, 0.58f, 0.3f},
       {Hex(0x1f3f9a), Hex(0xf2f2f2), Hex(0x151515), kGlass, kChrome},
       {C::Box, -0.45f, 1.5f, 0.84f, 0.46f, T::Main},
       {W::Four, 2.7f, 0.36f, 0.42f, 0.36f, kChrome}, kQuad,
       {Part(K::Stripes, A::BodyTop, {0.36f, 0.f, 0.f}, {0.22f, 0.f, 0.f}).Of(T::Second).Times(2),
        Part(K::Deco, A::BodyTop, {0.f, 0.08f, 1.15f}, {0.5f, 0.16f, 0.7f}).Of(T::Accent)
            .Named("Scoop"),
        Part(K::Spoiler, A::Rear, {0.f, 0.12f, 0.f}, {1.8f, 0.06f, 0.25f})}},
      // 2: long and black, a long dark cabin with purple curtains and roof rails.
      {"HEARSE", B::Box, {5.4f, 1.95f, 0.62f, 0.3f},
       {Hex(0x141416), Hex(0x3a3a40), Hex(0x6b2d6b), Hex(0x2a2230), kChrome},
       {C::Van, -0.55f, 3.4f, 0.88f, 0.6f, T::Second},
       {W::Four, 3.5f, 0.36f, 0.36f, 0.3f, kChrome}, kPair,
       {Part(K::WindowRow, A::RoofTop, {0.f, -0.5f, -0.4f}, {0.03f, 0.34f, 2.4f}).Of(T::Accent)
            .Times(3).Named("Curtains"),
        Part(K::Deco, A::RoofTop, {0.68f, 0.04f, -0.3f}, {0.06f, 0.06f, 2.6f}).Of(T::Trim)
            .Mirrored().Named("RoofRails"),
        Part(K::Spots, A::RoofTop, {0.f, 0.f, -1.1f}, {0.7f, 0.1f, 1.0f}).Custom(Hex(0xf0dcec))
            .Times(5).Detail(0.18f).Named("Flowers")}},
      // 3: a plain three-box saloon in steel blue with a sunroof.
      {"SEDAN", B::Box, {4.2f, 1.9f, 0.6f, 0.32f},
       {Hex(0x6f8fae), Hex(0x4e6a86), Hex(0x2a2a2a), kGlass, kChrome},
       {C::Box, -0.15f, 2.0f, 0.86f, 0.52f, T::Main},
       {W::Four, 0.f, 0.36f, 0.36f, 0.3f, kHub}, kPair,
       {Part(K::Deco, A::RoofTop, {0.f, 0.01f, 0.1f}, {0.8f, 0.03f, 0.6f}).Of(T::Glass)
            .Named("Sunroof"),
        Part(K::Deco, A::BodyTop, {0.6f, 0.2f, -1.7f}, {0.03f, 0.4f, 0.03f}).Custom(kBlack)
            .Named("Antenna"),
        Part(K::Bands, A::BodyTop, {0.f, 0.f, 1.5f}, {1.6f, 0.f, 0.5f}).Of(T::Second).Times(2)
            .Detail(0.06f).Named("BonnetLines")}},
      // 4: three wheels, green body under a yellow canopy on posts.
      {"RICKSHAW", B::Box, {2.7f, 1.4f, 0.55f, 0.3f},
       {Hex(0x2f8f3a), Hex(0xf2c40f), Hex(0x1e1e1e), kGlass, kDarkTrim},
       {C::Canopy, -0.25f, 1.7f, 0.98f, 0.8f, T::Second},
       {W::Three, 1.8f, 0.3f, 0.3f, 0.22f, kHub, 0.62f}, kPair,
       {Part(K::Deco, A::BodyTop, {0.f, 0.15f, -0.6f}, {1.15f, 0.3f, 0.5f}).Of(T::Accent)
            .Named("Seat"),
        Part(K::Deco, A::BodyTop, {0.f, 0.3f, 0.8f}, {0.9f, 0.06f, 0.06f}).Custom(kBlack)
            .Named("Handlebar"),
        Part(K::Deco, A::RoofTop, {0.f, 0.f, 0.88f}, {1.45f, 0.04f, 0.08f}).Custom(kBlack)
            .Named("CanopyEdge")}},
      // 5: the hippie bus: teal and cream, flowers all over the roof.
      {"GROOVEBUS", B::Box, {4.4f, 2.0f, 0.8f, 0.35f},
       {Hex(0x2aa39a), Hex(0xf3ead2), Hex(0xff7a1a), kGlass, Hex(0xe8e8e8)},
       {C::Van, -0.15f, 3.7f, 0.86f, 0.7f, T::Second},
       {W::Four, 2.8f, 0.36f, 0.36f, 0.3f, kWhiteHub}, kPair,
       {Part(K::Spots, A::RoofTop, {0.f, 0.f, 0.f}, {1.5f, 0.f, 3.4f}).Of(T::Accent).Times(6)
            .Detail(0.4f).Named("Flowers"),
        Part(K::Spots, A::RoofTop, {0.f, 0.f, 0.2f}, {1.4f, 0.f, 3.0f}).Custom(Hex(0xff5fa8))
            .Times(5).Detail(0.3f).Named("Flowers2"),
        Part(K::WindowRow, A::RoofTop, {0.f, -0.45f, -0.2f}, {0.03f, 0.3f, 3.2f}).Of(T::Glass)
            .Times(4),
        Part(K::Deco, A::Front, {0.f, 0.1f, 0.03f}, {1.2f, 0.5f, 0.06f}).Of(T::Second)
            .Named("VFront")}},
      // 6: a white rally hatch: red stripe, blue roof, lamp pod, wing, gold wheels.
      {"RALLY", B::Box, {3.9f, 1.9f, 0.62f, 0.36f},
       {Hex(0xf0f0ec), Hex(0xd42020), Hex(0x1a4fb0), kGlass, kDarkTrim},
       {C::Box, -0.25f, 1.7f, 0.86f, 0.52f, T::Accent},
       {W::Four, 0.f, 0.37f, 0.37f, 0.32f, Hex(0xd8b020)}, kQuad,
       {Part(K::Stripes, A::BodyTop, {0.f, 0.f, 0.f}, {0.5f, 0.f, 0.f}).Of(T::Second).Times(1),
        Part(K::LampRow, A::Front, {0.f, 0.2f, 0.08f}, {1.3f, 0.16f, 0.12f}).Custom(Hex(0xfff3a0))
            .Lit().Times(4),
        Part(K::Spoiler, A::Rear, {0.f, 0.15f, 0.f}, {1.7f, 0.06f, 0.3f}),
        Part(K::Deco, A::RoofTop, {0.f, 0.04f, 0.3f}, {0.35f, 0.08f, 0.3f}).Of(T::Trim)
            .Named("RoofVent")}},
      // 7: a cab with an open bed and a crate in it.
      {"PICKUP", B::Cab, {4.6f, 1.95f, 0.65f, 0.38f},
       {Hex(0xd9661f), Hex(0xf2e6d0), Hex(0x1e1e1e), kGlass, kChrome},
       {C::Box, 0.35f, 1.3f, 0.9f, 0.55f, T::Main},
       {W::Four, 2.9f, 0.4f, 0.4f, 0.32f, kHub}, kPair,
       {Part(K::Flatbed, A::Ground, {0.f, 0.68f, -1.3f}, {1.95f, 0.45f, 2.0f}),
        Part(K::Deco, A::Ground, {0.35f, 0.97f, -1.5f}, {0.7f, 0.5f, 0.7f}).Custom(Hex(0x8a5a2b))
            .Named("Crate"),
        Part(K::Deco, A::RoofTop, {0.f, 0.04f, -0.55f}, {1.6f, 0.08f, 0.1f}).Of(T::Trim)
            .Named("RollBar")}},
      // 8: a low purple two-door with a black roof.
      {"COUPE", B::Wedge, {4.0f, 1.9f, 0.55f, 0.28f},
       {Hex(0x6a2d9a), Hex(0x1f1f24), Hex(0xb9a2d9), kGlass, kChrome},
       {C::Sloped, -0.35f, 1.6f, 0.84f, 0.46f, T::Second},
       {W::Four, 0.f, 0.35f, 0.35f, 0.3f, kChrome}, kPair,
       {Part(K::Spoiler, A::Rear, {0.f, 0.02f, 0.f}, {1.6f, 0.05f, 0.2f}).Of(T::Second),
        Part(K::Stripes, A::BodyTop, {1.5f, 0.f, 0.f}, {0.06f, 0.f, 0.f}).Of(T::Accent).Times(2)
            .Named("Pinstripes")}},
      // 9: a white box van: short cab, tall ribbed box, orange band.
      {"HEAVY VAN", B::Cab, {5.4f, 2.2f, 0.75f, 0.4f},
       {Hex(0xe8e8e4), Hex(0xe0a020), Hex(0x2a2a2a), kGlass, kDarkTrim},
       {C::Van, 1.8f, 1.3f, 0.94f, 0.75f, T::Main},
       {W::Four, 3.6f, 0.42f, 0.42f, 0.38f, kHub}, kPair,
       {Part(K::CargoBox, A::Ground, {0.f, 0.7f, -0.85f}, {2.3f, 1.6f, 3.6f}).Times(5),
        Part(K::Deco, A::Ground, {0.f, 2.31f, -0.85f}, {2.3f, 0.03f, 0.5f}).Of(T::Second)
            .Named("RoofBand"),
        Part(K::Deco, A::RoofTop, {0.f, 0.1f, -0.1f}, {1.8f, 0.2f, 0.8f}).Of(T::Main)
            .Named("Deflector")}},
      // 10: a monster truck: huge wheels far out, lime body on a frame.
      {"MEGA", B::Box, {3.6f, 2.0f, 0.65f, 1.0f},
       {Hex(0x7ac70c), Hex(0x1b1b1b), Hex(0xff3b1f), kGlass, kDarkTrim},
       {C::Box, -0.3f, 1.4f, 0.84f, 0.5f, T::Second},
       {W::Four, 2.5f, 0.8f, 0.8f, 0.7f, Hex(0x707070), 1.3f}, kPair,
       {Part(K::Deco, A::Ground, {0.f, 0.85f, 0.f}, {1.4f, 0.3f, 3.2f}).Custom(Hex(0x303030))
            .Named("Frame"),
        Part(K::LampRow, A::RoofTop, {0.f, 0.f, 0.4f}, {1.1f, 0.14f, 0.14f}).Custom(kAmber).Lit()
            .Times(4),
        Part(K::Deco, A::BodyTop, {0.5f, 0.01f, 1.2f}, {0.3f, 0.03f, 0.8f}).Of(T::Accent)
            .Mirrored().Named("Flames")}},
      // 11: a camper: cream box with a brown band, bunk over the cab, AC and ladder.
      {"RV", B::Cab, {6.2f, 2.3f, 0.8f, 0.4f},
       {Hex(0xf1ead8), Hex(0x8a5a34), Hex(0xd9782a), kGlass, kDarkTrim},
       {C::Van, 2.3f, 1.5f, 0.92f, 0.7f, T::Main},
       {W::Four, 3.8f, 0.42f, 0.42f, 0.34f, kHub}, kPair,
       {Part(K::CargoBox, A::Ground, {0.f, 0.7f, -0.6f}, {2.3f, 1.8f, 4.4f}),
        Part(K::Deco, A::Ground, {0.f, 2.2f, 1.8f}, {2.2f, 0.6f, 1.3f}).Named("Bunk"),
        Part(K::Bands, A::Ground, {0.f, 2.5f, -0.6f}, {2.3f, 0.f, 4.4f}).Of(T::Second).Times(2)
            .Detail(0.25f),
        Part(K::Deco, A::Ground, {0.f, 2.6f, -0.3f}, {0.8f, 0.2f, 0.9f}).Custom(Hex(0xd0d0d0))
            .Named("AirCon"),
        Part(K::Ladder, A::Ground, {0.7f, 2.5f, -2.1f}, {0.4f, 0.05f, 1.2f}).Of(T::Trim).Times(5),
        Part(K::Deco, A::Ground, {1.2f, 2.3f, -0.6f}, {0.16f, 0.16f, 3.6f}).Of(T::Accent)
            .Named("Awning")}},
      // 12: a rusty heap with odd panels and a hanging exhaust.
      {"SCRAP", B::Box, {3.8f, 1.85f, 0.6f, 0.32f},
       {Hex(0x8c4a22), Hex(0x5f7048), Hex(0x7c7c74), Hex(0x4a5560), Hex(0x5a5048)},
       {C::Box, -0.25f, 1.7f, 0.86f, 0.5f, T::Second},
       {W::Four, 0.f, 0.35f, 0.37f, 0.3f, Hex(0x6a6a6a)}, kPair,
       {Part(K::Deco, A::BodyTop, {0.35f, 0.02f, 1.15f}, {0.7f, 0.04f, 0.7f}).Of(T::Accent)
            .Named("Patch"),
        Part(K::Deco, A::BodyTop, {-0.3f, 0.02f, -1.55f}, {0.7f, 0.04f, 0.5f})
            .Custom(Hex(0x3d5a8a)).Named("BootLid"),
        Part(K::Spots, A::RoofTop, {0.f, 0.f, 0.f}, {1.2f, 0.f, 1.0f}).Custom(Hex(0x4a2a12)).Times(4)
            .Detail(0.22f).Named("Rust"),
        Part(K::Deco, A::Rear, {0.5f, -0.25f, -0.15f}, {0.1f, 0.1f, 0.4f}).Custom(Hex(0x3a3a3a))
            .Named("Exhaust")}},
      // 13: an orange supercar: wedge, black canopy, big wing, side intakes.
      {"SUPER", B::Wedge, {4.3f, 2.05f, 0.5f, 0.25f},
       {Hex(0xff8a00), Hex(0x181818), Hex(0x303030), Hex(0x1a2430), Hex(0x202020)},
       {C::Sloped, -0.2f, 1.7f, 0.78f, 0.4f, T::Second},
       {W::Four, 2.6f, 0.36f, 0.38f, 0.36f, Hex(0x303030)}, kPair,
       {Part(K::Spoiler, A::Rear, {0.f, 0.25f, 0.f}, {1.9f, 0.06f, 0.4f}).Of(T::Second),
        Part(K::Deco, A::BodyTop, {0.86f, 0.02f, -0.6f}, {0.25f, 0.04f, 0.8f}).Of(T::Second)
            .Mirrored().Named("Intakes"),
        Part(K::Bands, A::BodyTop, {0.f, 0.f, -1.45f}, {0.9f, 0.f, 0.6f}).Of(T::Second).Times(3)
            .Detail(0.07f).Named("EngineVents")}},
      // 14: a tall navy off-roader with roof rack, bull bar and spare wheel.
      {"SUV", B::Box, {4.5f, 2.05f, 0.8f, 0.42f},
       {Hex(0x2e3f5c), Hex(0x1e1e22), Hex(0xb0b4b8), kGlass, kDarkTrim},
       {C::Van, -0.3f, 3.0f, 0.9f, 0.62f, T::Main},
       {W::Four, 2.8f, 0.44f, 0.44f, 0.36f, kHub}, kPair,
       {Part(K::RoofRack, A::RoofTop, {0.f, 0.f, -0.1f}, {1.5f, 0.1f, 2.2f}).Of(T::Accent),
        Part(K::BullBar, A::Front, {0.f, 0.f, 0.12f}, {1.5f, 0.55f, 0.12f}).Of(T::Trim),
        Part(K::SpareTire, A::Rear, {0.f, 0.1f, -0.15f}, {0.8f, 0.8f, 0.25f})}},
      // 15: a lorry: blue cab-over with stacks and a long silver ribbed box.
      {"TRUCK", B::Cab, {7.6f, 2.4f, 0.9f, 0.5f},
       {Hex(0x2456c8), Hex(0xcfd3d8), Hex(0xffc21a), kGlass, kChrome},
       {C::Van, 3.0f, 1.4f, 0.94f, 1.0f, T::Main},
       {W::Six, 5.4f, 0.5f, 0.5f, 0.4f, kHub}, kPair,
       {Part(K::CargoBox, A::Ground, {0.f, 0.85f, -1.05f}, {2.45f, 2.2f, 5.4f}).Of(T::Second)
            .Times(7).Named("Trailer"),
        Part(K::Exhaust, A::Ground, {1.1f, 1.4f, 2.1f}, {0.16f, 1.5f, 0.16f}).Of(T::Trim)
            .Mirrored(),
        Part(K::LampRow, A::RoofTop, {0.f, 0.f, 0.5f}, {1.6f, 0.12f, 0.12f}).Custom(kAmber).Lit()
            .Times(5),
        Part(K::Stripes, A::Ground, {0.f, 3.06f, -1.05f}, {0.4f, 0.f, 5.4f}).Of(T::Accent).Times(1)
            .Named("TrailerStripe")}},
      // 16: a dark red brute: blower through the bonnet, side pipes, big wing.
      {"BEAST", B::Box, {4.6f, 2.2f, 0.62f, 0.3f},
       {Hex(0x5a0a10), Hex(0x121212), Hex(0xff8c1a), Hex(0x151a20), kChrome},
       {C::Box, -0.7f, 1.4f, 0.8f, 0.44f, T::Second},
       {W::Four, 2.9f, 0.4f, 0.5f, 0.5f, kChrome}, kQuad,
       {Part(K::Engine, A::BodyTop, {0.f, 0.f, 0.9f}, {0.7f, 0.35f, 0.9f}).Of(T::Trim).Detail(1.f)
            .Named("Blower"),
        Part(K::Deco, A::BodyTop, {1.14f, -0.5f, 0.f}, {0.12f, 0.12f, 2.2f}).Of(T::Trim)
            .Mirrored().Named("SidePipes"),
        Part(K::Spoiler, A::Rear, {0.f, 0.2f, 0.f}, {2.1f, 0.07f, 0.35f}).Of(T::Second),
        Part(K::Deco, A::BodyTop, {0.62f, 0.02f, 1.3f}, {0.3f, 0.04f, 0.9f}).Of(T::Accent)
            .Mirrored().Named("Flames")}},
      // 17: a yellow school bus with a white roof and two surfboards on the rack.
      {"COOL BUS", B::Box, {7.4f, 2.4f, 1.4f, 0.45f},
       {Hex(0xffb000), Hex(0xf7f7f2), Hex(0x1c1c1c), kGlass, kDarkTrim},
       {C::Van, -0.45f, 6.3f, 0.98f, 0.75f, T::Main},
       {W::Four, 4.6f, 0.5f, 0.5f, 0.4f, kHub}, kPair,
       {Part(K::WindowRow, A::RoofTop, {0.f, -0.55f, -0.45f}, {0.03f, 0.4f, 5.6f}).Of(T::Glass)
            .Times(7),
        Part(K::RoofRack, A::RoofTop, {0.f, 0.f, 0.f}, {1.8f, 0.08f, 4.5f}).Of(T::Accent)
            .Times(0),
        Part(K::Deco, A::RoofTop, {0.42f, 0.15f, 0.3f}, {0.5f, 0.06f, 2.6f}).Custom(Hex(0x29b6f6))
            .Named("Surfboard"),
        Part(K::Deco, A::RoofTop, {-0.42f, 0.15f, -0.4f}, {0.5f, 0.06f, 2.6f})
            .Custom(Hex(0xff5a8a)).Named("Surfboard2"),
        Part(K::Deco, A::BodyTop, {1.2f, -0.35f, 0.f}, {0.04f, 0.1f, 7.2f}).Of(T::Accent)
            .Mirrored().Named("SideLines"),
        Part(K::Deco, A::BodyTop, {-1.3f, -0.5f, 2.6f}, {0.3f, 0.3f, 0.05f}).Custom(kSirenRed)
            .Named("StopSign")}},
      // 18: a small plane: white fuselage, red wings and tail, a propeller.
      {"MINIPLANE", B::Plane, {4.2f, 1.0f, 0.7f, 0.45f},
       {Hex(0xf4f4f4), Hex(0xd8202a), Hex(0x1a2a6a), kGlass, kDarkTrim},
       {C::Bubble, 0.2f, 1.1f, 0.8f, 0.45f, T::Glass},
       {W::Three, 2.2f, 0.26f, 0.32f, 0.18f, kHub, 0.95f}, kPair,
       {Part(K::Wings, A::BodyTop, {0.f, -0.25f, 0.3f}, {5.2f, 0.1f, 1.0f}).Of(T::Second),
        Part(K::Propeller, A::Front, {0.f, 0.f, 0.1f}, {1.6f, 0.14f, 0.08f}).Of(T::Accent),
        Part(K::Stripes, A::BodyTop, {0.f, 0.f, 0.f}, {0.14f, 0.f, 0.f}).Of(T::Accent).Times(1)}},
      // 19: a yellow cab with a roof sign and a chequered band.
      {"TAXI", B::Box, {4.2f, 1.9f, 0.6f, 0.32f},
       {Hex(0xffcc00), Hex(0x1a1a1a), Hex(0xf8f8f8), kGlass, kChrome},
       {C::Box, -0.2f, 1.9f, 0.86f, 0.52f, T::Main},
       {W::Four, 0.f, 0.36f, 0.36f, 0.3f, kHub}, kPair,
       {Part(K::RoofSign, A::RoofTop, {0.f, 0.f, 0.1f}, {0.9f, 0.24f, 0.35f}).Custom(kWhite),
        Part(K::Checker, A::BodyTop, {0.f, 0.f, 0.f}, {0.18f, 0.f, 0.f}).Of(T::Second).Times(10)}},
      // 20: a black-and-white cruiser with a red and blue light bar.
      {"POLICE", B::Box, {4.3f, 1.95f, 0.62f, 0.32f},
       {Hex(0x16181e), Hex(0xf5f5f5), Hex(0xf2c230), kGlass, kChrome},
       {C::Box, -0.2f, 1.9f, 0.86f, 0.52f, T::Second},
       {W::Four, 0.f, 0.36f, 0.36f, 0.3f, kHub}, kPair,
       {Part(K::LightBar, A::RoofTop, {0.f, 0.f, 0.15f}, {1.3f, 0.14f, 0.3f})
            .Colors(kSirenRed, kSirenBlue).Lit(),
        Part(K::BullBar, A::Front, {0.f, -0.05f, 0.1f}, {1.2f, 0.45f, 0.1f}).Custom(kBlack)
            .Named("PushBar"),
        Part(K::Deco, A::RoofTop, {0.f, 0.01f, -0.5f}, {0.5f, 0.03f, 0.35f}).Custom(kBlack)
            .Named("RoofNumber"),
        Part(K::Deco, A::BodyTop, {0.f, 0.01f, 1.4f}, {0.3f, 0.03f, 0.3f}).Of(T::Accent)
            .Named("Badge")}},
      // 21: a white box ambulance: red cross on the roof, red bands, light bars.
      {"AMBULANCE", B::Cab, {5.2f, 2.1f, 0.75f, 0.4f},
       {Hex(0xf7f7f7), Hex(0xe02a2a), Hex(0x2a6ad8), kGlass, kDarkTrim},
       {C::Van, 1.65f, 1.2f, 0.94f, 0.7f, T::Main},
       {W::Four, 3.3f, 0.42f, 0.42f, 0.34f, kHub}, kPair,
       {Part(K::CargoBox, A::Ground, {0.f, 0.7f, -0.75f}, {2.2f, 1.7f, 3.4f}),
        Part(K::Deco, A::Ground, {0.f, 2.41f, -0.9f}, {1.0f, 0.03f, 0.32f}).Of(T::Second)
            .Named("Cross"),
        Part(K::Deco, A::Ground, {0.f, 2.41f, -0.9f}, {0.32f, 0.03f, 1.0f}).Of(T::Second)
            .Named("Cross2"),
        Part(K::LightBar, A::Ground, {0.f, 2.4f, 0.75f}, {1.7f, 0.14f, 0.25f})
            .Colors(kSirenRed, kSirenBlue).Lit(),
        Part(K::Deco, A::Ground, {1.05f, 2.4f, -0.75f}, {0.12f, 0.03f, 3.4f}).Of(T::Second)
            .Mirrored().Named("RoofEdges")}},
      // 22: a long red engine with a white roof, a ladder on top and a hose reel.
      {"FIRE TRUCK", B::Cab, {7.0f, 2.3f, 0.95f, 0.45f},
       {Hex(0xd41c1c), Hex(0xe8e8e8), Hex(0xf0c020), kGlass, kChrome},
       {C::Van, 2.5f, 1.8f, 0.95f, 0.8f, T::Second},
       {W::Six, 4.6f, 0.5f, 0.5f, 0.4f, kHub}, kPair,
       {Part(K::CargoBox, A::Ground, {0.f, 0.75f, -1.4f}, {2.3f, 1.25f, 4.2f}).Named("Body2"),
        Part(K::Ladder, A::Ground, {0.f, 2.0f, -0.4f}, {0.9f, 0.12f, 5.8f}).Of(T::Trim).Times(12),
        Part(K::LightBar, A::RoofTop, {0.f, 0.f, 0.2f}, {1.7f, 0.14f, 0.28f})
            .Colors(kSirenRed, kWhite).Lit(),
        Part(K::Deco, A::Ground, {0.75f, 2.15f, -3.0f}, {0.6f, 0.3f, 0.6f}).Of(T::Accent)
            .Named("HoseReel"),
        Part(K::Deco, A::Ground, {-0.75f, 2.08f, -2.9f}, {0.5f, 0.16f, 0.8f}).Of(T::Trim)
            .Named("Nozzle")}},
      // 23: a yellow dozer on tracks with a wide blade and a cage cab.
      {"BULLDOZER", B::Box, {4.0f, 1.7f, 0.9f, 0.35f},
       {Hex(0xf2b705), Hex(0x2a2a2a), Hex(0x5a5a5a), kGlass, Hex(0x3a3a3a)},
       {C::Box, -0.6f, 1.5f, 0.7f, 1.0f, T::Main},
       {W::Tracks, 0.f, 0.45f, 0.45f, 0.6f, Hex(0x444444), 1.1f}, kPair,
       {Part(K::Blade, A::Front, {0.f, -0.3f, 0.55f}, {3.1f, 1.0f, 0.18f}),
        Part(K::Exhaust, A::BodyTop, {0.45f, 0.f, 1.0f}, {0.14f, 0.8f, 0.14f}).Custom(kBlack),
        Part(K::Bands, A::BodyTop, {0.f, 0.f, 1.0f}, {1.1f, 0.f, 0.9f}).Of(T::Second).Times(4)
            .Detail(0.08f).Named("Grille"),
        Part(K::Deco, A::Rear, {0.f, -0.3f, -0.3f}, {0.2f, 0.6f, 0.6f}).Of(T::Accent)
            .Named("Ripper")}},
      // 24: the festive van: green with a red roof, fairy lights, a tree and a present.
      {"FEST VAN", B::Box, {4.8f, 2.05f, 0.85f, 0.38f},
       {Hex(0x1f8a3c), Hex(0xd62828), Hex(0xf5d142), kGlass, Hex(0xe8e8e8)},
       {C::Van, -0.2f, 4.0f, 0.94f, 0.75f, T::Main},
       {W::Four, 3.0f, 0.38f, 0.38f, 0.32f, kWhiteHub}, kPair,
       {Part(K::FairyLights, A::RoofTop, {0.f, 0.f, 0.f}, {1.85f, 0.1f, 3.9f}).Lit().Times(18),
        Part(K::Tree, A::RoofTop, {0.f, 0.f, -0.6f}, {1.5f, 1.4f, 1.5f}),
        Part(K::Stripes, A::RoofTop, {0.f, 0.f, 0.f}, {0.3f, 0.f, 0.f}).Of(T::Second).Times(1)
            .Named("Ribbon"),
        Part(K::Deco, A::RoofTop, {0.f, 0.2f, 1.0f}, {0.55f, 0.4f, 0.55f}).Of(T::Accent)
            .Named("Present"),
        Part(K::Deco, A::RoofTop, {0.f, 0.21f, 1.0f}, {0.57f, 0.42f, 0.12f}).Custom(kSirenRed)
            .Named("Ribbon")}},
      // 25: an open khaki jeep with zebra bands, roll bar, snorkel and spare.
      {"SAFARI", B::Box, {4.0f, 1.95f, 0.7f, 0.45f},
       {Hex(0xc9b27a), Hex(0x3a2f22), Hex(0x6b5a3a), kGlass, kDarkTrim},
       {C::Open, 0.1f, 2.0f, 0.9f, 0.45f, T::Main},
       {W::Four, 2.5f, 0.42f, 0.42f, 0.34f, Hex(0x5a4a30)}, kPair,
       {Part(K::Bands, A::BodyTop, {0.f, 0.f, 0.f}, {1.96f, 0.f, 3.8f}).Of(T::Second).Times(6)
            .Detail(0.18f).Named("Zebra"),
        Part(K::Deco, A::BodyTop, {0.f, 0.6f, -0.55f}, {1.8f, 0.08f, 0.08f}).Custom(kBlack)
            .Named("RollBar"),
        Part(K::Deco, A::BodyTop, {0.86f, 0.3f, -0.55f}, {0.08f, 0.6f, 0.08f}).Custom(kBlack)
            .Mirrored().Named("RollBarPosts"),
        Part(K::Deco, A::BodyTop, {0.92f, 0.45f, 1.0f}, {0.12f, 0.9f, 0.12f}).Of(T::Second)
            .Named("Snorkel"),
        Part(K::SpareTire, A::Rear, {0.f, 0.1f, -0.15f}, {0.8f, 0.8f, 0.25f})}},
      // 26: a snow groomer: orange cab on wide tracks, plough, tiller and roof lamps.
      {"SNOWCAT", B::Box, {4.2f, 1.8f, 0.8f, 0.5f},
       {Hex(0xe8481c), Hex(0xf4f4f4), Hex(0x1e1e1e), kGlass, kDarkTrim},
       {C::Van, 0.2f, 2.4f, 0.92f, 0.8f, T::Main},
       {W::Tracks, 0.f, 0.5f, 0.5f, 0.7f, Hex(0x333333), 1.22f}, kPair,
       {Part(K::Blade, A::Front, {0.f, -0.35f, 0.5f}, {3.3f, 0.8f, 0.15f}).Custom(Hex(0xb8bcc2))
            .Named("Plough"),
        Part(K::LampRow, A::RoofTop, {0.f, 0.f, 0.6f}, {1.3f, 0.14f, 0.14f}).Custom(kAmber).Lit()
            .Times(4),
        Part(K::Deco, A::Rear, {0.f, -0.4f, -0.45f}, {3.0f, 0.4f, 0.7f}).Of(T::Second)
            .Named("Tiller"),
        Part(K::Stripes, A::RoofTop, {0.f, 0.f, 0.f}, {0.3f, 0.f, 0.f}).Of(T::Second).Times(1)}},
      // 27: a round green frog with big eyes.
      {"FROG", B::Round, {3.0f, 2.1f, 0.8f, 0.28f},
       {Hex(0x49c22b), Hex(0xc6e86a), Hex(0x111111), Hex(0x20302a), Hex(0x2f7d1a)},
       {C::Bubble, -0.15f, 1.4f, 0.7f, 0.5f, T::Main},
       {W::Four, 1.9f, 0.32f, 0.32f, 0.3f, Hex(0x2f7d1a)}, kPair,
       {Part(K::Deco, A::RoofTop, {0.45f, 0.02f, 0.45f}, {0.5f, 0.4f, 0.5f}).Custom(kWhite)
            .Mirrored().Named("Eyes"),
        Part(K::Deco, A::RoofTop, {0.45f, 0.23f, 0.55f}, {0.24f, 0.04f, 0.24f}).Of(T::Accent)
            .Mirrored().Named("Pupils"),
        Part(K::Spots, A::BodyTop, {0.f, 0.f, -0.9f}, {1.6f, 0.f, 0.9f}).Of(T::Trim).Times(5)
            .Detail(0.26f),
        Part(K::Deco, A::BodyTop, {0.f, -0.02f, 1.3f}, {1.3f, 0.04f, 0.14f}).Of(T::Second)
            .Named("Mouth")}},
      // 28: a pink fifties cruiser: white roof, tail fins, chrome bumpers.
      {"CLASSIC", B::Box, {5.0f, 2.0f, 0.6f, 0.3f},
       {Hex(0xf28cb4), Hex(0xfaf4ea), Hex(0xd02a4a), kGlass, kChrome},
       {C::Box, -0.3f, 1.8f, 0.84f, 0.5f, T::Second},
       {W::Four, 3.0f, 0.36f, 0.36f, 0.3f, kWhiteHub}, kQuad,
       {Part(K::Deco, A::Rear, {0.86f, 0.45f, 0.5f}, {0.14f, 0.3f, 1.0f}).Mirrored()
            .Named("Fins"),
        Part(K::Deco, A::Front, {0.f, -0.1f, 0.08f}, {2.05f, 0.2f, 0.16f}).Of(T::Trim)
            .Named("FrontBumper"),
        Part(K::Deco, A::Rear, {0.f, -0.1f, -0.08f}, {2.05f, 0.2f, 0.16f}).Of(T::Trim)
            .Named("RearBumper"),
        Part(K::Stripes, A::BodyTop, {1.7f, 0.f, 0.f}, {0.08f, 0.f, 0.f}).Of(T::Second).Times(2)
            .Named("SideTrim")}},
      // 29: a green estate with a cream roof, wooden sides and a roof rack.
      {"COUNTRYMAN", B::Box, {4.4f, 1.9f, 0.65f, 0.34f},
       {Hex(0x23553a), Hex(0xf2efe4), Hex(0x9a6432), kGlass, kChrome},
       {C::Box, -0.45f, 2.8f, 0.88f, 0.55f, T::Second},
       {W::Four, 2.8f, 0.36f, 0.36f, 0.3f, kHub}, kPair,
       {Part(K::Stripes, A::BodyTop, {1.72f, 0.f, 0.f}, {0.14f, 0.f, 0.f}).Of(T::Accent).Times(2)
            .Named("Woodwork"),
        Part(K::RoofRack, A::RoofTop, {0.f, 0.f, -0.2f}, {1.3f, 0.08f, 2.0f}).Of(T::Trim).Times(2)}},
      // 30: a long, low candy-purple lowrider on gold wheels with gold pinstripes.
      {"LOWRIDER", B::Box, {5.2f, 2.0f, 0.48f, 0.14f},
       {Hex(0x5a1275), Hex(0xe8c45a), Hex(0x2a0a3a), Hex(0x2a1a35), kChrome},
       {C::Box, -0.45f, 1.8f, 0.84f, 0.42f, T::Main},
       {W::Four, 3.1f, 0.3f, 0.3f, 0.26f, Hex(0xe8c45a)}, kPair,
       {Part(K::Stripes, A::BodyTop, {1.4f, 0.f, 0.f}, {0.06f, 0.f, 0.f}).Of(T::Second).Times(2)
            .Named("Pinstripes"),
        Part(K::Stripes, A::RoofTop, {0.f, 0.f, 0.f}, {0.3f, 0.f, 0.f}).Of(T::Second).Times(1)
            .Named("RoofStripe"),
        Part(K::SpareTire, A::Rear, {0.f, 0.f, -0.15f}, {0.6f, 0.6f, 0.22f}).Of(T::Second)
            .Named("ContinentalKit")}},
      // 31: a blue news van: white box, a big dish and a mast.
      {"TV VAN", B::Cab, {5.0f, 2.05f, 0.8f, 0.38f},
       {Hex(0x3d8ee0), Hex(0xf5f5f5), Hex(0xe83a3a), kGlass, kDarkTrim},
       {C::Van, 1.6f, 1.2f, 0.94f, 0.7f, T::Main},
       {W::Four, 3.1f, 0.4f, 0.4f, 0.32f, kHub}, kPair,
       {Part(K::CargoBox, A::Ground, {0.f, 0.68f, -0.7f}, {2.1f, 1.6f, 3.4f}).Of(T::Second),
        Part(K::Dish, A::Ground, {0.f, 2.28f, -1.1f}, {1.6f, 0.9f, 1.6f}).Custom(Hex(0xdadde2)),
        Part(K::Deco, A::Ground, {0.f, 2.3f, 0.6f}, {2.1f, 0.04f, 0.45f}).Of(T::Accent)
            .Named("Logo"),
        Part(K::Deco, A::Ground, {-0.75f, 2.75f, -2.1f}, {0.08f, 0.9f, 0.08f}).Of(T::Trim)
            .Named("Mast")}},
      // 32: a pizza slice: a flat cheese triangle with pepperoni and a crust at the back.
      {"SLICE", B::Slice, {4.2f, 2.3f, 0.35f, 0.25f},
       {Hex(0xf4c542), Hex(0xc8852f), Hex(0xc0302a), kGlass, Hex(0x3a3a3a)},
       {C::Bubble, -0.6f, 1.0f, 0.35f, 0.35f, T::Glass},
       {W::Four, 2.4f, 0.3f, 0.34f, 0.26f, kHub}, kPair,
       {Part(K::Deco, A::Rear, {0.f, 0.1f, 0.2f}, {2.3f, 0.5f, 0.4f}).Of(T::Second)
            .Named("Crust"),
        Part(K::Spots, A::BodyTop, {0.f, 0.f, 0.1f}, {1.0f, 0.f, 2.4f}).Of(T::Accent).Times(5)
            .Detail(0.4f).Named("Pepperoni"),
        Part(K::Spots, A::BodyTop, {0.f, 0.f, 0.4f}, {0.8f, 0.f, 1.8f}).Custom(Hex(0x2e4a1e))
            .Times(3).Detail(0.16f).Named("Olives")}},
      // 33: a red hot rod: exposed chrome engine, black roof, flames, big rear wheels.
      {"ROD", B::Box, {3.9f, 1.6f, 0.55f, 0.3f},
       {Hex(0xb01010), Hex(0xffc21a), Hex(0x151515), kGlass, kChrome},
       {C::Box, -0.65f, 1.2f, 0.86f, 0.5f, T::Accent},
       {W::Four, 2.6f, 0.32f, 0.5f, 0.36f, kChrome, 0.85f, 0.95f}, kPair,
       {Part(K::Engine, A::BodyTop, {0.f, 0.f, 1.1f}, {0.7f, 0.4f, 1.0f}).Of(T::Trim).Times(3)
            .Detail(1.f),
        Part(K::Deco, A::BodyTop, {0.55f, 0.02f, 0.35f}, {0.3f, 0.04f, 0.9f}).Of(T::Second)
            .Mirrored().Named("Flames"),
        Part(K::Deco, A::BodyTop, {0.55f, 0.03f, -0.05f}, {0.2f, 0.04f, 0.3f})
            .Custom(Hex(0xff6a00)).Mirrored().Named("FlameTips")}},
      // 34: an olive expedition truck: rack, lamp bar, snorkel, jerry cans.
      {"EXPLORER", B::Box, {4.8f, 2.15f, 0.85f, 0.55f},
       {Hex(0x7b8a4a), Hex(0x3b3f2a), Hex(0xe08a1a), kGlass, kDarkTrim},
       {C::Van, -0.35f, 3.2f, 0.9f, 0.65f, T::Main},
       {W::Four, 3.0f, 0.5f, 0.5f, 0.42f, Hex(0x3a3a3a)}, kPair,
       {Part(K::RoofRack, A::RoofTop, {0.f, 0.f, -0.1f}, {1.8f, 0.1f, 2.8f}).Of(T::Second).Times(3),
        Part(K::LampRow, A::RoofTop, {0.f, 0.1f, 1.35f}, {1.6f, 0.14f, 0.14f}).Custom(kAmber).Lit()
            .Times(5),
        Part(K::Deco, A::Rear, {0.6f, 0.1f, -0.15f}, {0.3f, 0.5f, 0.2f}).Of(T::Accent).Mirrored()
            .Named("JerryCans"),
        Part(K::Deco, A::BodyTop, {-1.1f, 0.5f, 1.0f}, {0.12f, 1.0f, 0.12f}).Of(T::Second)
            .Named("Snorkel"),
        Part(K::BullBar, A::Front, {0.f, 0.f, 0.12f}, {1.7f, 0.6f, 0.12f}).Of(T::Second)}},
      // 35: a green farm tractor: narrow bonnet, wide cab, huge yellow-hubbed rear wheels.
      {"TRACTOR", B::Box, {3.6f, 1.1f, 0.7f, 0.6f},
       {Hex(0x2f8a2a), Hex(0xf2c81a), Hex(0x1e1e1e), kGlass, Hex(0x3a3a3a)},
       {C::Box, -0.85f, 1.3f, 1.55f, 1.1f, T::Main},
       {W::Four, 2.0f, 0.45f, 0.95f, 0.6f, Hex(0xf2c81a), 1.15f, 0.8f}, kPair,
       {Part(K::Exhaust, A::BodyTop, {0.3f, 0.f, 0.9f}, {0.12f, 0.9f, 0.12f}).Custom(kBlack),
        Part(K::Deco, A::Front, {0.f, -0.1f, 0.15f}, {1.0f, 0.4f, 0.3f}).Custom(Hex(0x2a2a2a))
            .Named("Weights"),
        Part(K::Stripes, A::BodyTop, {0.f, 0.f, 0.f}, {0.3f, 0.f, 0.f}).Of(T::Second).Times(1),
        Part(K::Deco, A::Ground, {1.15f, 1.95f, -0.8f}, {0.66f, 0.08f, 1.5f}).Mirrored()
            .Named("Fenders")}},
      // 36: a tiny mint bubble car that looks the same both ways round.
      {"OTO", B::Round, {2.6f, 1.6f, 0.75f, 0.28f},
       {Hex(0x5fd3c0), Hex(0xf6f1e6), Hex(0xff7a5a), kGlass, kChrome},
       {C::Bubble, 0.f, 1.6f, 0.8f, 0.55f, T::Second},
       {W::Four, 1.6f, 0.3f, 0.3f, 0.26f, kHub}, {kHead, kHead, L::Pair},
       {Part(K::Deco, A::BodyTop, {0.f, 0.f, 1.0f}, {1.0f, 0.04f, 0.22f}).Of(T::Accent)
            .Named("FrontBand"),
        Part(K::Deco, A::BodyTop, {0.f, 0.f, -1.0f}, {1.0f, 0.04f, 0.22f}).Of(T::Accent)
            .Named("RearBand"),
        Part(K::Deco, A::RoofTop, {0.f, 0.01f, 0.f}, {0.3f, 0.03f, 0.3f}).Of(T::Accent)
            .Named("Dot")}},
      // 37: a hot pink dragster: long nose, tiny front wheels, huge rear wheels, high wing.
      {"SCREAM", B::Formula, {5.6f, 1.0f, 0.45f, 0.3f},
       {Hex(0xff2a7a), Hex(0x1a1a1a), Hex(0xfff04a), kGlass, kChrome},
       {C::Open, -1.1f, 0.8f, 0.8f, 0.35f, T::Main},
       {W::Four, 4.2f, 0.25f, 0.62f, 0.55f, kChrome, 1.05f, 0.42f}, kPair,
       {Part(K::Spoiler, A::Rear, {0.f, 0.7f, 0.f}, {1.9f, 0.08f, 0.5f}).Of(T::Second),
        Part(K::Engine, A::BodyTop, {0.f, 0.f, -0.3f}, {0.6f, 0.4f, 0.8f}).Of(T::Trim).Times(4)
            .Detail(1.f),
        Part(K::Stripes, A::BodyTop, {0.f, 0.f, 0.f}, {0.12f, 0.f, 0.f}).Of(T::Accent).Times(1)}},
      // 38: a gunmetal war wagon: spikes, armour plate, stacks.
      {"HARM", B::Box, {4.6f, 2.2f, 0.8f, 0.45f},
       {Hex(0x4a4d52), Hex(0x8a2b1a), Hex(0xd8d8d0), Hex(0x101418), Hex(0x2a2a2a)},
       {C::Box, -0.4f, 1.6f, 0.8f, 0.5f, T::Main},
       {W::Four, 2.9f, 0.45f, 0.45f, 0.4f, Hex(0x2a2a2a)}, kPair,
       {Part(K::Spikes, A::Front, {0.f, 0.f, 0.f}, {2.0f, 0.16f, 0.45f}).Of(T::Accent).Times(5),
        Part(K::Deco, A::BodyTop, {0.f, 0.03f, 1.25f}, {1.7f, 0.06f, 1.0f}).Of(T::Second)
            .Named("Armour"),
        Part(K::Exhaust, A::BodyTop, {0.92f, 0.f, -1.3f}, {0.14f, 0.8f, 0.14f}).Of(T::Trim)
            .Mirrored(),
        Part(K::Spikes, A::RoofTop, {0.f, 0.f, 0.f}, {1.2f, 0.12f, 0.3f}).Of(T::Accent).Times(3)
            .Named("RoofSpikes"),
        Part(K::Bands, A::RoofTop, {0.f, 0.f, 0.f}, {1.3f, 0.f, 1.4f}).Of(T::Second).Times(2)
            .Detail(0.1f).Named("Plates")}},
      // 39: a ladybird: red round shell with black spots and a black head.
      {"BUGSIE", B::Round, {3.4f, 2.0f, 0.75f, 0.3f},
       {Hex(0xe3241b), Hex(0x151515), Hex(0xf8f8f8), Hex(0x1a1a1a), Hex(0x202020)},
       {C::Bubble, -0.3f, 2.2f, 0.86f, 0.45f, T::Main},
       {W::Four, 2.0f, 0.32f, 0.32f, 0.28f, Hex(0x202020)}, kPair,
       {Part(K::Spots, A::RoofTop, {0.f, 0.f, -0.2f}, {1.5f, 0.f, 2.0f}).Of(T::Second).Times(6)
            .Detail(0.3f),
        Part(K::Deco, A::BodyTop, {0.f, 0.1f, 1.2f}, {1.3f, 0.3f, 0.7f}).Of(T::Second)
            .Named("Head"),
        Part(K::Deco, A::RoofTop, {0.f, -0.01f, -0.2f}, {0.06f, 0.04f, 1.8f}).Of(T::Second)
            .Named("WingLine"),
        Part(K::Deco, A::BodyTop, {0.3f, 0.3f, 1.75f}, {0.06f, 0.06f, 0.7f}).Of(T::Second)
            .Mirrored().Named("Antennae"),
        Part(K::Deco, A::BodyTop, {0.38f, 0.26f, 1.42f}, {0.24f, 0.04f, 0.2f}).Of(T::Accent)
            .Mirrored().Named("Eyes")}},
      // 40: a pale glass car: glass bonnet and a big glass dome, sparkles.
      {"GLASSIE", B::Wedge, {4.0f, 1.95f, 0.55f, 0.32f},
       {Hex(0xa8e4f0), Hex(0xe8fbff), Hex(0x4ab8d8), Hex(0x7fc8dc), Hex(0xd0eef5)},
       {C::Bubble, -0.2f, 2.6f, 0.9f, 0.6f, T::Glass},
       {W::Four, 2.5f, 0.34f, 0.34f, 0.28f, Hex(0xd0eef5)}, kPair,
       {Part(K::Deco, A::Front, {0.f, 0.07f, -0.55f}, {1.4f, 0.04f, 0.9f}).Of(T::Glass)
            .Named("GlassBonnet"),
        Part(K::Spots, A::RoofTop, {0.f, 0.f, 0.f}, {1.0f, 0.f, 1.4f}).Custom(kWhite).Lit()
            .Times(5).Detail(0.14f).Named("Sparkles"),
        Part(K::Stripes, A::BodyTop, {1.6f, 0.f, 0.f}, {0.1f, 0.f, 0.f}).Of(T::Accent).Times(2)
            .Named("Rims")}},
      // 41: a ginger cat: ears, tabby bands, whiskers and a tail.
      {"GATO", B::Box, {3.8f, 1.9f, 0.65f, 0.3f},
       {Hex(0xf08a24), Hex(0xfff2e0), Hex(0x8a3e10), kGlass, kChrome},
       {C::Bubble, -0.2f, 1.8f, 0.86f, 0.55f, T::Main},
       {W::Four, 2.4f, 0.34f, 0.34f, 0.3f, kHub}, kPair,
       {Part(K::Deco, A::RoofTop, {0.45f, 0.1f, 0.45f}, {0.38f, 0.34f, 0.24f}).Mirrored()
            .Named("Ears"),
        Part(K::Deco, A::RoofTop, {0.45f, 0.12f, 0.52f}, {0.2f, 0.26f, 0.12f})
            .Custom(Hex(0xff9fb0)).Mirrored().Named("InnerEars"),
        Part(K::Bands, A::RoofTop, {0.f, 0.f, -0.2f}, {1.3f, 0.f, 1.1f}).Of(T::Accent).Times(3)
            .Detail(0.14f).Named("Tabby"),
        Part(K::Deco, A::Rear, {0.55f, 0.5f, -0.5f}, {0.16f, 0.16f, 1.0f}).Named("Tail"),
        Part(K::Deco, A::BodyTop, {0.7f, 0.02f, 1.55f}, {0.7f, 0.03f, 0.04f}).Custom(kBlack)
            .Mirrored().Named("Whiskers"),
        Part(K::Deco, A::BodyTop, {0.f, 0.03f, 1.65f}, {0.22f, 0.05f, 0.14f})
            .Custom(Hex(0xff9fb0)).Named("Nose"),
        Part(K::Deco, A::BodyTop, {0.f, 0.01f, 0.9f}, {1.0f, 0.03f, 0.5f}).Of(T::Second)
            .Named("Muzzle")}},
      // 42: an electric-blue hypercar: white stripes, glass canopy, cyan side glow.
      {"ULTRA", B::Wedge, {4.6f, 2.2f, 0.48f, 0.22f},
       {Hex(0x0a6cff), Hex(0xf4f8ff), Hex(0x00e5ff), Hex(0x0b1a2e), Hex(0x1a1a22)},
       {C::Sloped, -0.1f, 1.8f, 0.6f, 0.42f, T::Glass},
       {W::Four, 2.8f, 0.38f, 0.4f, 0.38f, Hex(0x202228)}, {Hex(0xcff8ff), kTail, L::Bar},
       {Part(K::Stripes, A::BodyTop, {0.9f, 0.f, 0.f}, {0.18f, 0.f, 0.f}).Of(T::Second).Times(2),
        Part(K::Spoiler, A::Rear, {0.f, 0.3f, 0.f}, {2.2f, 0.06f, 0.45f}).Of(T::Second),
        Part(K::Deco, A::BodyTop, {1.12f, -0.36f, 0.f}, {0.05f, 0.06f, 4.0f}).Of(T::Accent).Lit()
            .Mirrored().Named("SideGlow")}},
      // 43: a calm lavender estate with a canoe on the roof.
      {"TYYNE", B::Box, {4.4f, 1.8f, 0.62f, 0.32f},
       {Hex(0xb8a6d9), Hex(0xf7f4ee), Hex(0x6a5a8a), kGlass, kChrome},
       {C::Van, -0.45f, 2.9f, 0.88f, 0.6f, T::Main},
       {W::Four, 2.8f, 0.34f, 0.34f, 0.28f, kWhiteHub}, kPair,
       {Part(K::RoofRack, A::RoofTop, {0.f, 0.f, 0.f}, {1.2f, 0.06f, 2.2f}).Of(T::Trim).Times(0),
        Part(K::Deco, A::RoofTop, {0.f, 0.16f, 0.f}, {0.55f, 0.16f, 3.4f}).Custom(Hex(0xd96b2b))
            .Named("Canoe"),
        Part(K::Deco, A::RoofTop, {0.f, 0.25f, 0.f}, {0.6f, 0.04f, 0.08f}).Of(T::Accent)
            .Named("Paddle")}},
      // 44: a white pod carrying a big pink brain, ringed with cyan light.
      {"THINK3R", B::Round, {4.0f, 2.0f, 0.55f, 0.3f},
       {Hex(0xeef0f5), Hex(0x6a7a9a), Hex(0x00d0ff), Hex(0x9fd8ff), Hex(0xb0b8c8)},
       {C::None, 0.f, 0.f, 0.f, 0.f, T::Main},
       {W::Four, 2.4f, 0.32f, 0.32f, 0.28f, Hex(0x6a7a9a)}, {Hex(0xbff4ff), kTail, L::Bar},
       {Part(K::Dome, A::BodyTop, {0.f, 0.f, -0.1f}, {1.6f, 0.9f, 2.2f}).Custom(Hex(0xf29ab8))
            .Named("Brain"),
        Part(K::Spots, A::BodyTop, {0.f, 0.9f, -0.1f}, {0.8f, 0.f, 1.2f}).Custom(Hex(0xc9607f))
            .Times(6).Detail(0.2f).Named("Folds"),
        Part(K::Deco, A::BodyTop, {0.f, 0.91f, -0.1f}, {0.06f, 0.03f, 1.3f}).Custom(Hex(0xc9607f))
            .Named("Split"),
        Part(K::Deco, A::BodyTop, {0.86f, 0.02f, -0.1f}, {0.07f, 0.05f, 2.3f}).Of(T::Accent).Lit()
            .Mirrored().Named("Ring")}},
      // 45: a rust-red rover on six wheels under a wide blue solar panel.
      {"KUATO", B::Box, {4.4f, 2.0f, 0.5f, 0.6f},
       {Hex(0xb84a2a), Hex(0x1c2a4a), Hex(0xe0e0e0), kGlass, Hex(0x6a6a6a)},
       {C::Bubble, 1.1f, 1.2f, 0.6f, 0.45f, T::Glass},
       {W::Six, 3.0f, 0.42f, 0.42f, 0.36f, Hex(0xcfcfcf)}, kPair,
       {Part(K::Deco, A::BodyTop, {0.f, 0.08f, -0.6f}, {2.8f, 0.06f, 2.0f}).Of(T::Second)
            .Named("SolarPanel"),
        Part(K::Bands, A::BodyTop, {0.f, 0.11f, -0.6f}, {2.8f, 0.f, 2.0f}).Of(T::Trim).Times(4)
            .Detail(0.04f).Named("PanelGrid"),
        Part(K::Dish, A::BodyTop, {-0.6f, 0.12f, -1.9f}, {0.6f, 0.5f, 0.6f}).Of(T::Accent),
        Part(K::Deco, A::BodyTop, {0.6f, 0.4f, 1.8f}, {0.1f, 0.8f, 0.1f}).Of(T::Accent)
            .Named("CameraMast")}},
      // 46: a gumball machine: red base, gold coin slot, glass dome full of gumballs.
      {"GUMBOLE", B::Round, {3.0f, 2.0f, 0.7f, 0.3f},
       {Hex(0xd81b3a), Hex(0xf2c230), Hex(0xf8f8f8), Hex(0xcfefff), Hex(0xc0c0c0)},
       {C::None, 0.f, 0.f, 0.f, 0.f, T::Main},
       {W::Four, 1.9f, 0.32f, 0.32f, 0.28f, Hex(0xf2c230)}, kPair,
       {Part(K::Dome, A::BodyTop, {0.f, 0.f, -0.1f}, {1.8f, 1.0f, 2.0f}).Of(T::Glass)
            .Named("GlassDome"),
        Part(K::Spots, A::BodyTop, {0.f, 1.0f, -0.1f}, {0.9f, 0.12f, 1.0f}).Custom(Hex(0x2a7bff))
            .Times(4).Detail(0.26f).Named("Gumballs"),
        Part(K::Spots, A::BodyTop, {0.f, 0.8f, -0.1f}, {1.45f, 0.12f, 1.6f}).Custom(Hex(0x4ad04a))
            .Times(9).Detail(0.26f).Named("Gumballs2"),
        Part(K::Spots, A::BodyTop, {0.f, 0.45f, -0.1f}, {1.8f, 0.12f, 2.0f}).Custom(Hex(0xffe030))
            .Times(12).Detail(0.26f).Named("Gumballs3"),
        Part(K::Deco, A::BodyTop, {0.f, 0.02f, 1.2f}, {0.45f, 0.05f, 0.3f}).Of(T::Second)
            .Named("CoinSlot")}},
      // 47: a steel wedge of a pickup with light strips front and back.
      {"H44G4", B::Box, {5.0f, 2.1f, 0.8f, 0.4f},
       {Hex(0xaeb4bb), Hex(0x6e757d), Hex(0xff2a2a), Hex(0x1d232a), Hex(0x4a5058)},
       {C::Sloped, 0.2f, 2.4f, 0.9f, 0.55f, T::Main},
       {W::Four, 3.2f, 0.42f, 0.42f, 0.36f, Hex(0x2a2e33)}, {Hex(0xf4f8ff), Hex(0xff2a2a), L::Bar},
       {Part(K::Deco, A::BodyTop, {0.f, 0.02f, -1.75f}, {1.9f, 0.04f, 1.3f}).Of(T::Second)
            .Named("BedCover"),
        Part(K::Bands, A::BodyTop, {0.f, 0.04f, -1.75f}, {1.9f, 0.f, 1.3f}).Of(T::Trim).Times(3)
            .Detail(0.05f).Named("CoverSeams"),
        Part(K::Deco, A::RoofTop, {0.f, 0.01f, 0.f}, {0.08f, 0.03f, 1.6f}).Of(T::Second)
            .Named("Ridge")}},
      // 48: a blue-grey robot cruiser with a red visor and a light bar.
      {"MURPHY", B::Wedge, {4.5f, 2.1f, 0.65f, 0.3f},
       {Hex(0x3a4a66), Hex(0xcfd6e0), Hex(0xff2020), Hex(0x101820), Hex(0x20242c)},
       {C::Sloped, -0.3f, 2.0f, 0.78f, 0.45f, T::Second},
       {W::Four, 2.8f, 0.4f, 0.4f, 0.34f, Hex(0x20242c)}, {Hex(0xf4f8ff), kTail, L::Bar},
       {Part(K::LightBar, A::RoofTop, {0.f, 0.f, 0.f}, {1.2f, 0.1f, 0.25f})
            .Colors(kSirenRed, kSirenBlue).Lit(),
        Part(K::Deco, A::Front, {0.f, 0.07f, -0.15f}, {1.6f, 0.04f, 0.12f}).Of(T::Accent).Lit()
            .Named("Visor"),
        Part(K::Stripes, A::BodyTop, {0.f, 0.f, 0.f}, {0.4f, 0.f, 0.f}).Of(T::Second).Times(1)}},
      // 49: a dark low racer outlined in magenta and cyan neon.
      {"N3ON", B::Wedge, {4.4f, 2.0f, 0.5f, 0.25f},
       {Hex(0x1a0f2e), Hex(0x2a1a4a), Hex(0xff2ad8), Hex(0x0f0a1a), Hex(0x00f0ff)},
       {C::Sloped, -0.25f, 1.7f, 0.8f, 0.42f, T::Second},
       {W::Four, 2.7f, 0.36f, 0.36f, 0.32f, Hex(0x00f0ff)}, {Hex(0x00f0ff), Hex(0xff2ad8), L::Bar},
       {Part(K::Deco, A::BodyTop, {1.02f, -0.3f, 0.f}, {0.05f, 0.05f, 4.2f}).Of(T::Accent).Lit()
            .Mirrored().Named("NeonSides"),
        Part(K::Stripes, A::BodyTop, {1.2f, 0.f, 0.f}, {0.06f, 0.f, 0.f}).Of(T::Trim).Lit().Times(2)
            .Named("NeonTop"),
        Part(K::Deco, A::RoofTop, {0.f, 0.01f, 0.f}, {0.9f, 0.03f, 0.06f}).Of(T::Accent).Lit()
            .Named("RoofNeon"),
        Part(K::Spoiler, A::Rear, {0.f, 0.15f, 0.f}, {1.9f, 0.05f, 0.3f}).Of(T::Second)}},
      // 50: a pink pig: snout, ears and a curly tail.
      {"HOGN4S", B::Round, {3.6f, 2.0f, 0.75f, 0.3f},
       {Hex(0xf5a3b5), Hex(0xe07a94), Hex(0x3a1a22), Hex(0x3a2a30), Hex(0xd88aa0)},
       {C::Bubble, -0.3f, 1.8f, 0.8f, 0.5f, T::Main},
       {W::Four, 2.2f, 0.32f, 0.32f, 0.28f, Hex(0xe07a94)}, kPair,
       {Part(K::Deco, A::Front, {0.f, 0.12f, 0.1f}, {0.8f, 0.5f, 0.3f}).Of(T::Second)
            .Named("Snout"),
        Part(K::Deco, A::Front, {0.16f, 0.38f, 0.14f}, {0.12f, 0.04f, 0.14f}).Of(T::Accent)
            .Mirrored().Named("Nostrils"),
        Part(K::Deco, A::RoofTop, {0.5f, 0.06f, 0.55f}, {0.4f, 0.12f, 0.4f}).Of(T::Second)
            .Mirrored().Named("Ears"),
        Part(K::Deco, A::Rear, {0.f, 0.25f, -0.15f}, {0.14f, 0.3f, 0.3f}).Of(T::Second)
            .Named("Tail"),
        Part(K::Spots, A::BodyTop, {0.f, 0.f, -1.1f}, {1.4f, 0.f, 0.8f}).Custom(Hex(0x8a5a3a))
            .Times(3).Detail(0.3f).Named("Mud")}},
      // 51: a gold stretch limousine with a black roof full of stars.
      {"ST4RDOM", B::Box, {6.4f, 2.0f, 0.6f, 0.3f},
       {Hex(0xe8b530), Hex(0x151515), Hex(0xfff6c0), Hex(0x151515), kChrome},
       {C::Van, -0.5f, 4.2f, 0.86f, 0.52f, T::Second},
       {W::Four, 4.4f, 0.36f, 0.36f, 0.3f, kChrome}, kQuad,
       {Part(K::Spots, A::RoofTop, {0.f, 0.f, 0.f}, {1.3f, 0.f, 3.8f}).Of(T::Accent).Lit().Times(9)
            .Detail(0.2f).Named("Stars"),
        Part(K::WindowRow, A::RoofTop, {0.f, -0.4f, -0.4f}, {0.03f, 0.3f, 3.2f}).Of(T::Glass)
            .Times(4),
        Part(K::Stripes, A::BodyTop, {1.7f, 0.f, 0.f}, {0.06f, 0.f, 0.f}).Of(T::Trim).Times(2)
            .Named("ChromeLines")}},
      // 52: a tiny cyan city pod with a tall bubble and a yellow dot.
      {"N4NO", B::Round, {2.3f, 1.35f, 0.65f, 0.28f},
       {Hex(0x20c8e8), Hex(0xf6f6f6), Hex(0xffd400), kGlass, kChrome},
       {C::Bubble, -0.05f, 1.6f, 0.9f, 0.6f, T::Second},
       {W::Four, 1.5f, 0.26f, 0.26f, 0.22f, kHub}, kPair,
       {Part(K::Deco, A::RoofTop, {0.f, 0.01f, 0.f}, {0.4f, 0.03f, 0.4f}).Of(T::Accent)
            .Named("Dot"),
        Part(K::Deco, A::RoofTop, {0.25f, 0.2f, -0.3f}, {0.03f, 0.4f, 0.03f}).Of(T::Accent).Lit()
            .Named("Antenna")}},
      // 53: a black box with a green pixel picture glowing on its roof.
      {"CHIP-8", B::Box, {3.8f, 1.9f, 0.6f, 0.3f},
       {Hex(0x1c1f1c), Hex(0x2c332c), Hex(0x39ff6a), Hex(0x0c120c), Hex(0x2a3a2a)},
       {C::Box, -0.2f, 2.0f, 0.9f, 0.5f, T::Main},
       {W::Four, 0.f, 0.36f, 0.36f, 0.3f, Hex(0x39ff6a)}, {Hex(0x39ff6a), Hex(0x39ff6a), L::Bar},
       {Part(K::Pixels, A::RoofTop, {0.f, 0.f, -0.1f}, {1.5f, 0.f, 1.1f}).Of(T::Accent).Lit()
            .Times(0),
        Part(K::Stripes, A::BodyTop, {1.5f, 0.f, 0.f}, {0.08f, 0.f, 0.f}).Of(T::Accent).Lit()
            .Times(2).Named("Traces")}},
      // 54: an orange courier van with a white box and a drone pad on top.
      {"COURI3R", B::Box, {4.6f, 2.0f, 0.75f, 0.34f},
       {Hex(0xff6a1a), Hex(0xf5f5f5), Hex(0x2ad0ff), Hex(0x101a24), Hex(0x2a2a2a)},
       {C::Van, 1.15f, 1.5f, 0.92f, 0.55f, T::Main},
       {W::Four, 2.9f, 0.38f, 0.38f, 0.32f, Hex(0x2a2a2a)}, {Hex(0xdff8ff), kTail, L::Bar},
       {Part(K::CargoBox, A::BodyTop, {0.f, 0.f, -0.85f}, {1.95f, 1.0f, 2.7f}).Of(T::Second),
        Part(K::Deco, A::BodyTop, {0.f, 1.02f, -0.85f}, {1.1f, 0.04f, 1.1f}).Custom(Hex(0x303038))
            .Named("DronePad"),
        Part(K::Deco, A::BodyTop, {0.f, 1.05f, -0.85f}, {0.6f, 0.03f, 0.1f}).Of(T::Accent).Lit()
            .Named("PadLight"),
        Part(K::Deco, A::BodyTop, {0.f, 1.05f, -0.85f}, {0.1f, 0.03f, 0.6f}).Of(T::Accent).Lit()
            .Named("PadLight2")}},
      // 55: a white cab hauling a ribbed teal shipping container.
      {"CONT41N3R", B::Cab, {7.2f, 2.4f, 0.9f, 0.5f},
       {Hex(0x1e7a8c), Hex(0xf2f2f2), Hex(0xff3a2a), kGlass, kChrome},
       {C::Van, 2.85f, 1.4f, 0.94f, 1.0f, T::Second},
       {W::Six, 5.0f, 0.5f, 0.5f, 0.4f, kHub}, kPair,
       {Part(K::CargoBox, A::Ground, {0.f, 0.85f, -0.95f}, {2.45f, 2.3f, 5.2f}).Times(14)
            .Named("Container"),
        Part(K::Exhaust, A::Ground, {1.1f, 1.4f, 2.0f}, {0.16f, 1.5f, 0.16f}).Of(T::Trim)
            .Mirrored(),
        Part(K::Deco, A::Ground, {0.f, 3.17f, 1.6f}, {2.45f, 0.04f, 0.3f}).Of(T::Accent)
            .Named("ContainerBand")}},
      // 56: a sand-coloured speeder floating on blue light, twin engine pods behind.
      {"KYBER", B::Wedge, {4.6f, 1.8f, 0.45f, 0.55f},
       {Hex(0xd8c08a), Hex(0x8a6a3a), Hex(0x6ac8ff), Hex(0x8fc8e0), Hex(0x5a5a5a)},
       {C::Open, -0.2f, 1.6f, 0.9f, 0.35f, T::Main},
       {W::Hover, 0.f, 0.f, 0.f, 0.f, kHub}, kPair,
       {Part(K::Deco, A::BodyTop, {0.62f, 0.2f, -2.1f}, {0.45f, 0.4f, 1.3f}).Of(T::Trim)
            .Mirrored().Named("EnginePods"),
        Part(K::Deco, A::BodyTop, {0.62f, 0.2f, -2.78f}, {0.36f, 0.32f, 0.06f}).Of(T::Accent)
            .Lit().Mirrored().Named("EngineGlow"),
        Part(K::Deco, A::Ground, {0.f, 0.3f, 0.f}, {1.4f, 0.05f, 3.8f}).Of(T::Accent).Lit()
            .Named("HoverGlow"),
        Part(K::Stripes, A::BodyTop, {0.f, 0.f, 0.f}, {0.3f, 0.f, 0.f}).Of(T::Second).Times(1)}},
      // 57: a flying yellow cab: chequered edges, roof sign, side thrusters.
      {"KORBEN", B::Round, {4.4f, 2.0f, 0.6f, 0.45f},
       {Hex(0xffd21a), Hex(0x1e1e1e), Hex(0x3af0ff), Hex(0x1a2a3a), Hex(0xbfc4ca)},
       {C::Bubble, -0.2f, 2.2f, 0.82f, 0.5f, T::Main},
       {W::Hover, 0.f, 0.f, 0.f, 0.f, kHub}, {Hex(0xdff8ff), kTail, L::Bar},
       {Part(K::RoofSign, A::RoofTop, {0.f, 0.f, 0.2f}, {0.8f, 0.2f, 0.3f}).Custom(kWhite),
        Part(K::Checker, A::BodyTop, {0.f, 0.f, 0.f}, {0.16f, 0.f, 0.f}).Of(T::Second).Times(8),
        Part(K::Deco, A::BodyTop, {1.15f, -0.35f, -0.6f}, {0.4f, 0.35f, 1.4f}).Of(T::Trim)
            .Mirrored().Named("Thrusters"),
        Part(K::Deco, A::Ground, {1.15f, 0.3f, -0.6f}, {0.34f, 0.05f, 1.2f}).Of(T::Accent).Lit()
            .Mirrored().Named("ThrusterGlow")}},
      // 58: a giant steel mining truck with an amber-banded dump bed and huge wheels.
      {"T1TAN", B::Cab, {7.0f, 3.2f, 1.0f, 1.0f},
       {Hex(0x4a4f58), Hex(0xffb020), Hex(0xff3a1a), Hex(0x10161c), Hex(0x2a2d33)},
       {C::Box, 2.55f, 1.3f, 0.45f, 0.9f, T::Main},
       {W::Four, 4.2f, 1.0f, 1.0f, 0.9f, Hex(0xffb020)}, {Hex(0xfff2c2), kTail, L::Quad},
       {Part(K::Flatbed, A::Ground, {0.f, 1.3f, -0.9f}, {3.3f, 1.1f, 5.0f}).Named("DumpBed"),
        Part(K::Deco, A::Ground, {0.f, 2.45f, 2.6f}, {3.2f, 0.1f, 1.6f}).Named("Canopy"),
        Part(K::Bands, A::Ground, {0.f, 2.5f, 2.6f}, {3.2f, 0.f, 1.6f}).Of(T::Second).Times(3)
            .Detail(0.14f).Named("Hazard"),
        Part(K::Spots, A::Ground, {0.f, 1.45f, -1.0f}, {2.4f, 0.f, 3.8f}).Custom(Hex(0x8a7a6a))
            .Times(7).Detail(0.6f).Named("Rocks"),
        Part(K::LampRow, A::Ground, {0.f, 2.55f, 3.3f}, {2.4f, 0.14f, 0.14f}).Custom(kAmber).Lit()
            .Times(4)}},
      // 59: a flying saucer: silver disc, green glass dome, ring of lights, a beam below.
      {"UFO", B::Saucer, {4.0f, 4.0f, 0.5f, 0.6f},
       {Hex(0xb8c0c8), Hex(0x7a8490), Hex(0x7dff5a), Hex(0x6ad8a0), Hex(0x5a6470)},
       {C::None, 0.f, 0.f, 0.f, 0.f, T::Main},
       {W::Hover, 0.f, 0.f, 0.f, 0.f, kHub}, {Hex(0x7dff5a), Hex(0x7dff5a), L::Pair},
       {Part(K::Dome, A::BodyTop, {0.f, 0.f, 0.f}, {1.8f, 0.9f, 1.8f}).Of(T::Glass),
        Part(K::FairyLights, A::BodyTop, {0.f, -0.1f, 0.f}, {3.7f, 0.1f, 3.7f}).Lit().Times(12)
            .Detail(1.f).Named("RimLights"),
        Part(K::Deco, A::Ground, {0.f, 0.3f, 0.f}, {1.6f, 0.05f, 1.6f}).Of(T::Accent).Lit()
            .Named("Beam"),
        Part(K::Bands, A::BodyTop, {0.f, 0.f, 0.f}, {2.6f, 0.f, 2.6f}).Of(T::Second).Times(2)
            .Detail(0.12f).Named("Panels")}},
      // 60: a primer-grey rat rod: rust roof, red wheels, engine out in the open.
      {"RAT RACER", B::Box, {4.2f, 1.7f, 0.5f, 0.22f},
       {Hex(0x6b6b62), Hex(0x8c4a22), Hex(0xc81e1e), Hex(0x20242a), Hex(0x3a3a3a)},
       {C::Box, -0.7f, 1.3f, 0.84f, 0.38f, T::Second},
       {W::Four, 2.8f, 0.34f, 0.46f, 0.34f, Hex(0xc81e1e), 0.9f, 0.8f}, kPair,
       {Part(K::Engine, A::BodyTop, {0.f, 0.f, 1.15f}, {0.6f, 0.35f, 0.9f}).Of(T::Trim).Times(3),
        Part(K::Spots, A::BodyTop, {0.f, 0.f, -1.5f}, {1.2f, 0.f, 0.8f}).Of(T::Second).Times(4)
            .Detail(0.3f).Named("Rust"),
        Part(K::Deco, A::BodyTop, {0.f, 0.01f, 0.35f}, {1.4f, 0.03f, 0.2f}).Of(T::Accent)
            .Named("Firewall")}},
      // 61: a teal open-wheel racer: nose, wings, exposed wheels, a big 20.
      {"TWENNY", B::Formula, {4.6f, 1.1f, 0.4f, 0.18f},
       {Hex(0x00a896), Hex(0xf5f5f5), Hex(0x151515), kGlass, Hex(0x202020)},
       {C::Open, -0.4f, 0.9f, 0.6f, 0.3f, T::Main},
       {W::Four, 2.9f, 0.33f, 0.36f, 0.38f, Hex(0x202020), 0.95f, 0.95f}, kPair,
       {Part(K::Spoiler, A::Rear, {0.f, 0.3f, 0.f}, {1.6f, 0.06f, 0.4f}).Of(T::Second),
        Part(K::Deco, A::Front, {0.f, -0.1f, -0.2f}, {1.9f, 0.05f, 0.35f}).Of(T::Second)
            .Named("FrontWing"),
        Part(K::Pixels, A::BodyTop, {0.f, 0.f, 1.3f}, {0.44f, 0.f, 0.7f}).Of(T::Second).Times(1)
            .Named("Number")}},
      // 62: a violet pickup with a wall of speakers in the bed and horns on the roof.
      {"LOUDER", B::Cab, {4.6f, 2.05f, 0.7f, 0.36f},
       {Hex(0x8a2be2), Hex(0x151515), Hex(0xf5e000), kGlass, kChrome},
       {C::Box, 0.8f, 1.3f, 0.9f, 0.55f, T::Main},
       {W::Four, 2.9f, 0.4f, 0.4f, 0.32f, Hex(0xf5e000)}, kPair,
       {Part(K::Flatbed, A::Ground, {0.f, 0.66f, -1.1f}, {2.05f, 0.35f, 2.3f}),
        Part(K::Speakers, A::Ground, {0.f, 0.7f, -1.1f}, {0.6f, 0.7f, 0.55f}).Of(T::Second)
            .Times(3),
        Part(K::Deco, A::RoofTop, {0.32f, 0.1f, 0.3f}, {0.22f, 0.18f, 0.55f}).Of(T::Trim)
            .Mirrored().Named("Horns"),
        Part(K::Deco, A::BodyTop, {0.f, 0.01f, 1.6f}, {0.9f, 0.03f, 0.3f}).Of(T::Accent)
            .Named("Bolt")}},
  }};
  // Returned by const reference, so no caller copies the 63 rows or can alter them. The array
  // never grows or moves, so a row's address stays the same from call to call and may be kept. The
  // names in the rows are views of string literals, which live as long as the program; a name put
  // together at run time would need storage that lasts as long as this table.
  return rows;
}

}  // namespace

// The way in to the table for other code. It hands out the row itself and not a copy, and the
// first call also builds the table. Indices 0 to 62 give their own row, so 62 gives "LOUDER"; -1,
// 63 and everything else outside the range give car 0. The result carries no sign that this
// happened, so a caller that must tell a bad index from a real choice of car 0 has to test the
// index itself.
const CarModelRow& CarModelData(int index) {
  // Both ends have to be tested before the lookup, since operator[] of std::array does no checking
  // of its own. The negative test also has to come before the cast below: -1 turned into size_t
  // becomes the largest value of that type, far past the end. The parameter is a copy, so
  // resetting it to 0 does not touch the caller's variable, which keeps the bad index.
  if (index < 0 || index >= kCarModelCount) index = 0;
  // The cast is sound only because index now lies between 0 and kCarModelCount - 1. It spells out
  // the change from int to the unsigned index type of the array, which would otherwise be an
  // implicit sign conversion.
  return Table()[static_cast<size_t>(index)];
}

// Gives the constant that also sizes the table and bounds the check in CarModelData, so the three
// cannot drift apart. Valid indices run from 0 to one less than this, and a loop over that range
// never meets the fallback to car 0. Calling it does not build the table. It counts the slots, not
// the rows written out, so raising the constant without adding a row would make the count include
// a blank car.
int CarModelCount() { return kCarModelCount; }

// Height of the top of the lower body above the ground: the height of its floor plus its own
// height. Car 0 gives 0.32 + 0.6 = 0.92, and car 10, on its high frame, gives 1.0 + 0.65 = 1.65.
// Parts do not count: car 9 gives 0.4 + 0.75 = 1.15, although its cargo box starts at 0.7 and is
// 1.6 tall, reaching 2.3. Parts anchored to the ground hold typed heights, so changing rideHeight
// or height here does not carry them along; such rows need their parts adjusted by hand.
float BodyTop(const CarModelRow& row) { return row.dims.rideHeight + row.dims.height; }

// Height of the cabin roof above the ground, found by stacking the cabin on BodyTop. It is not the
// highest point of the car. On car 9 it gives 1.15 + 0.75 = 1.9, below the cargo box at 2.3, and
// on car 25 it gives 1.15 + 0.45 = 1.6, while the roll bar is centred 0.6 above the body, at 1.75.
// Code that needs clearance over the whole car has to look at the parts too.
float RoofTop(const CarModelRow& row) {
  // Without a cabin the roof is the body top, so a part anchored to the roof still has a surface
  // to start from. This covers cars 44, 46 and 59. Car 59 gives 0.6 + 0.5 = 1.1, and its dome, 0.9
  // tall, is a part and is left out. The test looks at the shape and not at the height, so a
  // height left behind in a row whose shape is None has no effect.
  if (row.cabin.shape == CabinShape::None) return BodyTop(row);
  // Going through BodyTop keeps the two heights in step if the way the body top is worked out ever
  // changes. Car 0 gives 0.92 + 0.52 = 1.44. The Open and Canopy shapes add their height in the
  // same way as closed cabins: car 4 gives 0.85 + 0.8 = 1.65, the level of its canopy. A taller
  // cabin therefore lifts whatever is measured from the roof; on car 5, with its roof at 1.85, the
  // side windows start 0.45 lower, at 1.40.
  return BodyTop(row) + row.cabin.height;
}

}  // namespace pursuit::content
