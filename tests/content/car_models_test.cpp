// The car models: the table lines up with the catalogue, every row builds a
// model of sane size whose wheels stand on the ground and whose collider covers
// it, neighbouring cars look different, and the paint texture holds the colours
// where the car menu reads and paints them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/cars/car_model_builder.h"
#include "content/cars/car_model_data.h"
#include "content/cars/car_model_info.h"
#include "content/cars/car_showroom.h"
#include "content/cars/car_texture.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "progress/zq_data.h"

namespace pursuit::content {
namespace {

float Distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

bool Near(Color a, Color b) { return Distance(a, b) < 0.01f; }

// The box a mesh renderer draws in, in the space of `root`.
Bounds BoundsIn(const MeshRenderer& mr, const GameObject& root) {
  const Mat4 toRoot = root.transform.worldToLocal() * mr.gameObject().transform.localToWorld();
  return TransformBounds(mr.mesh->bounds(), toRoot);
}

void Encapsulate(Bounds& into, const Bounds& b) {
  into.min = glm::min(into.min, b.min);
  into.max = glm::max(into.max, b.max);
}

std::vector<MeshRenderer*> AllRenderers(const GameObject& root) {
  std::vector<MeshRenderer*> out;
  root.GetComponentsInChildren(out, true);
  return out;
}

// Looks a texture up the way the GPU does with point filtering and clamping.
Color Sample(const Texture& tex, Vec2 uv) {
  const int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(tex.width()))), 0,
                           tex.width() - 1);
  const int y = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(tex.height()))), 0,
                           tex.height() - 1);
  return tex.GetPixel(x, y);
}

TEST(CarModelTable, NamesFollowTheCatalogue) {
  ASSERT_EQ(CarModelCount(), ZQData::kCarCount);
  for (int i = 0; i < ZQData::kCarCount; ++i) {
    EXPECT_EQ(CarModelData(i).name, ZQData::carNames[static_cast<size_t>(i)]) << "car " << i;
  }
  // A bad index gives the first car, as a bad selection does in the game.
  EXPECT_EQ(&CarModelData(-1), &CarModelData(0));
  EXPECT_EQ(&CarModelData(ZQData::kCarCount), &CarModelData(0));
}

TEST(CarModelTable, NeighboursLookDifferent) {
  for (int i = 0; i + 1 < kCarModelCount; ++i) {
    const CarModelRow& a = CarModelData(i);
    const CarModelRow& b = CarModelData(i + 1);
    EXPECT_GT(Distance(a.paint.main, b.paint.main), 0.15f) << a.name << " / " << b.name;
  }
  // Nowhere do two cars share both the main colour and the proportions.
  for (int i = 0; i < kCarModelCount; ++i) {
    for (int j = i + 1; j < kCarModelCount; ++j) {
      const CarModelRow& a = CarModelData(i);
      const CarModelRow& b = CarModelData(j);
      const bool sameSize = std::abs(a.dims.length - b.dims.length) < 0.05f &&
                            std::abs(a.dims.width - b.dims.width) < 0.05f &&
                            std::abs(a.dims.height - b.dims.height) < 0.05f;
      EXPECT_FALSE(sameSize && Distance(a.paint.main, b.paint.main) < 0.1f)
          << a.name << " and " << b.name;
    }
  }
}

TEST(CarTexture, HoldsTheColoursWhereTheGameReadsAndPaints) {
  for (int i = 0; i < kCarModelCount; ++i) {
    const CarModelRow& row = CarModelData(i);
    SCOPED_TRACE(std::string(row.name));
    const TexturePtr tex = MakeCarTexture(row);
    EXPECT_EQ(tex->filterMode, FilterMode::Point);
    EXPECT_EQ(tex->wrapMode, WrapMode::Clamp);
    EXPECT_TRUE(Near(tex->GetPixel(0, 32), row.paint.main));
    EXPECT_TRUE(Near(tex->GetPixel(0, 23), row.paint.second));
    // The rectangles the paint fills hold the colours they stand for.
    EXPECT_TRUE(Near(tex->GetPixel(7, 31), row.paint.main));
    EXPECT_TRUE(Near(tex->GetPixel(3, 24), row.paint.main));
    EXPECT_TRUE(Near(tex->GetPixel(7, 16), row.paint.second));
    EXPECT_TRUE(Near(tex->GetPixel(24, 8), row.paint.trim));
    EXPECT_TRUE(Near(Sample(*tex, UvOf(Tone::Glass)), row.paint.glass));
    EXPECT_TRUE(Near(Sample(*tex, UvOf(Tone::Accent)), row.paint.accent));
    EXPECT_TRUE(Near(Sample(*tex, UvOf(Tone::Custom)), kWhite));
  }
}

class CarModelTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(CarModelTest, EveryRowBuildsASaneModel) {
  size_t mostBoxes = 0;
  for (int i = 0; i < kCarModelCount; ++i) {
    const CarModelRow& row = CarModelData(i);
    SCOPED_TRACE(std::string(row.name));
    GameObject& car = BuildCarModel(world, i);
    EXPECT_TRUE(car.isTemplate());
    EXPECT_EQ(car.name, row.name);
    auto* info = car.GetComponent<CarModelInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->carIndex, i);

    // The body is the first child and carries the paint texture.
    ASSERT_FALSE(car.children().empty());
    GameObject* body = car.children().front();
    EXPECT_EQ(body->name, "Body");
    EXPECT_EQ(info->body.get(), body);
    auto* bodyMr = body->GetComponent<MeshRenderer>();
    ASSERT_NE(bodyMr, nullptr);
    ASSERT_NE(bodyMr->sharedMaterial, nullptr);
    EXPECT_EQ(bodyMr->sharedMaterial->mainTexture, info->carMaterial->mainTexture);

    // Every renderer is listed once, the body's first.
    const auto renderers = AllRenderers(car);
    ASSERT_EQ(info->renderers.size(), renderers.size());
    EXPECT_EQ(info->renderers.front().get(), bodyMr);
    std::set<MeshRenderer*> listed;
    for (const auto& r : info->renderers) listed.insert(r.get());
    for (MeshRenderer* r : renderers) EXPECT_TRUE(listed.count(r)) << r->gameObject().name;

    Bounds all{Vec3(1e9f), Vec3(-1e9f)};
    size_t boxes = 0;
    for (MeshRenderer* r : renderers) {
      ASSERT_TRUE(r->mesh && r->mesh->valid()) << r->gameObject().name;
      Encapsulate(all, BoundsIn(*r, car));
      boxes += r->mesh->vertexCount() / 24;
    }
    mostBoxes = std::max(mostBoxes, boxes);
    EXPECT_LE(boxes, 110u);
    const Vec3 size = all.size();
    EXPECT_GT(size.z, 2.0f);
    EXPECT_LT(size.z, 9.5f);
    EXPECT_GT(size.x, 1.0f);
    EXPECT_LT(size.x, 6.f);
    EXPECT_GT(size.y, 0.8f);
    EXPECT_LT(size.y, 4.5f);
    EXPECT_GE(all.min.y, -0.01f) << "below the ground";

    // The collider stands on the ground and covers body and cabin.
    const Bounds collider = Bounds::FromCenterSize(info->colliderCenter, info->colliderSize);
    EXPECT_NEAR(collider.min.y, 0.f, 1e-4f);
    Bounds hull = BoundsIn(*bodyMr, car);
    if (GameObject* cabin = body->FindChild("Cabin")) {
      Encapsulate(hull, BoundsIn(*cabin->GetComponent<MeshRenderer>(), car));
    }
    hull.Expand(-1e-3f);
    EXPECT_TRUE(collider.Contains(hull.min) && collider.Contains(hull.max));

    // Wheels stand on the ground; the steering ones are in front.
    ASSERT_EQ(info->wheelPositions.size(), info->wheels.size());
    ASSERT_EQ(info->wheelRadii.size(), info->wheels.size());
    for (size_t w = 0; w < info->wheels.size(); ++w) {
      GameObject* wheel = info->wheels[w].get();
      ASSERT_NE(wheel, nullptr);
      EXPECT_EQ(wheel->parent(), &car) << "wheels must not roll with the body";
      const Bounds wb = BoundsIn(*wheel->GetComponent<MeshRenderer>(), car);
      EXPECT_NEAR(wb.min.y, 0.f, 0.01f) << wheel->name;
      EXPECT_NEAR(info->wheelPositions[w].y, info->wheelRadii[w], 1e-4f) << wheel->name;
    }
    for (const ObjectRef& f : info->frontWheels) EXPECT_GT(f->transform.localPosition().z, 0.f);
    switch (row.wheels.layout) {
      case WheelLayout::Four: EXPECT_EQ(info->wheels.size(), 4u); break;
      case WheelLayout::Six: EXPECT_EQ(info->wheels.size(), 6u); break;
      case WheelLayout::Three: EXPECT_EQ(info->wheels.size(), 3u); break;
      case WheelLayout::Tracks:
        for (const char* name : {"Track_L", "Track_R"}) {
          GameObject* t = car.FindChild(name);
          ASSERT_NE(t, nullptr) << name;
          EXPECT_NEAR(BoundsIn(*t->GetComponent<MeshRenderer>(), car).min.y, 0.f, 0.01f);
        }
        break;
      case WheelLayout::Hover:
        EXPECT_TRUE(info->hovers);
        EXPECT_TRUE(info->wheels.empty());
        EXPECT_GT(BoundsIn(*bodyMr, car).min.y, 0.2f) << "a hovering body is off the ground";
        break;
    }
    if (row.wheels.layout != WheelLayout::Hover) {
      EXPECT_FALSE(info->hovers);
    }
  }
  RecordProperty("most_boxes", static_cast<int>(mostBoxes));
}

// Painting the main rectangle of the texture must recolour the body: its boxes
// sample the painted cell, not the row the game only reads.
TEST_F(CarModelTest, BodySamplesThePaintedCells) {
  for (int i = 0; i < kCarModelCount; ++i) {
    const CarModelRow& row = CarModelData(i);
    SCOPED_TRACE(std::string(row.name));
    GameObject& car = BuildCarModel(world, i);
    auto* info = car.GetComponent<CarModelInfo>();
    Texture painted(*info->carMaterial->mainTexture);
    const Color paint{1.f, 0.f, 1.f, 1.f};
    for (int y = 24; y < 32; ++y) {
      for (int x = 0; x < 8; ++x) painted.SetPixel(x, y, paint);
    }
    const Texture& original = *info->carMaterial->mainTexture;
    const Mesh& mesh = *info->body->GetComponent<MeshRenderer>()->mesh;
    size_t mainVertices = 0;
    for (size_t v = 0; v < mesh.vertexCount(); ++v) {
      if (!Near(Sample(original, mesh.uvs[v]) * mesh.colors[v], row.paint.main)) continue;
      ++mainVertices;
      EXPECT_TRUE(Near(Sample(painted, mesh.uvs[v]) * mesh.colors[v], paint)) << "vertex " << v;
    }
    // At least one whole box of the body is in the main colour.
    EXPECT_GE(mainVertices, 24u);
  }
}

TEST_F(CarModelTest, SpecialPartsAreNamedAndLit) {
  struct Case {
    const char* car;
    std::vector<const char*> parts;
  };
  const std::vector<Case> cases = {
      {"POLICE", {"Siren", "PushBar"}},
      {"AMBULANCE", {"Siren", "CargoBox", "Cross"}},
      {"FIRE TRUCK", {"Siren", "Ladder"}},
      {"TAXI", {"RoofSign", "Checker"}},
      {"BULLDOZER", {"Blade"}},
      {"MINIPLANE", {"Wings", "Propeller"}},
      {"TV VAN", {"Dish"}},
      {"UFO", {"Dome", "RimLights"}},
      {"RICKSHAW", {"Cabin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    const auto index = ZQData::carIndex(c.car);
    ASSERT_TRUE(index.has_value());
    GameObject& car = BuildCarModel(world, *index);
    GameObject* body = car.FindChild("Body");
    ASSERT_NE(body, nullptr);
    for (const char* part : c.parts) EXPECT_NE(body->FindChild(part), nullptr) << part;
  }
  // Sirens glow: they are drawn unlit and listed with the lamps.
  GameObject& police = BuildCarModel(world, *ZQData::carIndex("POLICE"));
  auto* info = police.GetComponent<CarModelInfo>();
  ASSERT_TRUE(info->siren);
  EXPECT_TRUE(info->siren->GetComponent<MeshRenderer>()->sharedMaterial->unlit);
  bool sirenListed = false;
  for (const ObjectRef& l : info->lights) sirenListed |= l.get() == info->siren.get();
  EXPECT_TRUE(sirenListed);
  EXPECT_FALSE(info->body->GetComponent<MeshRenderer>()->sharedMaterial->unlit);
}

// A copy of a model points at its own parts, not at the template's.
TEST_F(CarModelTest, CopiesReferTheirOwnParts) {
  GameObject& model = BuildCarModel(world, *ZQData::carIndex("FIRE TRUCK"));
  GameObject* copy = world.Instantiate(model, {5.f, 0.f, 2.f}, kQuatIdentity);
  ASSERT_NE(copy, nullptr);
  auto* info = copy->GetComponent<CarModelInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->body->root(), copy);
  EXPECT_EQ(info->siren->root(), copy);
  ASSERT_TRUE(info->loosePart);
  EXPECT_EQ(info->loosePart->root(), copy);
  for (const ObjectRef& w : info->wheels) EXPECT_EQ(w->root(), copy);
  for (const auto& r : info->renderers) EXPECT_EQ(r->gameObject().root(), copy);
  EXPECT_EQ(info->wheels.size(), 6u);
  // The copy shares the template's material, so the paint reaches both.
  EXPECT_EQ(info->carMaterial, model.GetComponent<CarModelInfo>()->carMaterial);
}

TEST_F(CarModelTest, ShowroomLinesUpEveryCar) {
  BuildCarShowroom(world);
  const auto cars = world.FindObjectsOfType<CarModelInfo>();
  ASSERT_EQ(cars.size(), static_cast<size_t>(kCarModelCount));
  std::set<int> indices;
  std::set<std::pair<int, int>> slots;
  for (CarModelInfo* c : cars) {
    indices.insert(c->carIndex);
    const Vec3 p = c->transform().position();
    slots.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
  }
  EXPECT_EQ(indices.size(), static_cast<size_t>(kCarModelCount));
  EXPECT_EQ(slots.size(), static_cast<size_t>(kCarModelCount)) << "two cars on one spot";
  EXPECT_NE(world.FindWithTag("MainCamera"), nullptr);
}

}  // namespace
}  // namespace pursuit::content
