// The player's car on the game manager: creation at the respawn point, the
// exchange that keeps the car's motion, browsing, the car change list, the
// paint options and the stripped clone.
#include "engine/physics/capsule_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/car_paint.h"
#include "vehicles/vehicle_fixture.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {

// Adds nothing to VehicleFixture; it only gives these tests a suite name of their own.
class GameManagerCarsTest : public testing::VehicleFixture {};

TEST_F(GameManagerCarsTest, TheCarIsCreatedAtTheRespawnPointWithItsPreset) {
  Boot();
  MakeCars(3);
  // Unlocking and selecting come before the load, because the car is created during it; the checks
  // follow without a frame in between.
  general().cars->Find(general().getCarName(1))->unlocked = true;
  general().setCurrentCarIndex(1);
  ASSERT_TRUE(world.LoadSceneNow("game"));
  ASSERT_NE(car(), nullptr);
  EXPECT_EQ(car()->name, "Car1");
  EXPECT_EQ(car()->transform.position(), gm()->respawn->transform.position());
  EXPECT_EQ(gm()->playerRb.get(), body());
  EXPECT_FLOAT_EQ(cm().initSpeed, 12.9f) << "car 1 drives as a muscle car";
}

TEST_F(GameManagerCarsTest, ExchangingDuringARunKeepsSpeedAndDirection) {
  StartRun(3, 0);
  // The car has to be moving when it is exchanged: a zero velocity would prove nothing and could
  // not be normalized below.
  Frames(50, testing::kRight);
  Frames(10);
  // Copied by value, because after the exchange body() and ctrl() reach the new car's components.
  const Vec3 velocity = body()->velocity();
  const Vec3 curVel = ctrl()->curVel;
  const Vec3 at = car()->transform.position();
  GameObject* old = car();
  gm()->HotSwapPlayer(*templates[2], at, car()->transform.rotation());
  EXPECT_NE(car(), old);
  // The old car must be off as soon as the call returns, so that two cars are not active together.
  // Its pointer is not used after the next frame.
  EXPECT_FALSE(old->activeSelf());
  EXPECT_EQ(car()->name, "Car2");
  EXPECT_FALSE(gm()->isInProgress());
  EXPECT_NEAR(glm::distance(body()->velocity(), velocity), 0.f, 1e-3f);
  EXPECT_EQ(ctrl()->curVel, curVel);
  EXPECT_EQ(gm()->cameraRig->target.get(), car());
  Frame();
  EXPECT_EQ(world.FindWithTag("Player"), car()) << "one player car";
  // After a frame of driving the speed may have changed a little, so only the direction is
  // compared. A dot product within 0.01 of 1 allows about 8 degrees.
  EXPECT_NEAR(glm::dot(glm::normalize(body()->velocity()), glm::normalize(velocity)), 1.f, 0.01f);
}

TEST_F(GameManagerCarsTest, InTheCarMenuOnlyTheBodyVelocityCarriesOver) {
  Boot();
  MakeCars(3);
  ASSERT_TRUE(world.LoadSceneNow("game"));
  Frame();
  // The two velocities lie on different axes, so a mix-up of them would show. Outside a run the
  // controller's own velocity is cleared and the body keeps its 1 along x.
  ctrl()->curVel = {0.f, 0.f, 2.f};
  body()->SetVelocity({1.f, 0.f, 0.f});
  gm()->HotSwapPlayer(*templates[1], {0, 0, 0}, kQuatIdentity);
  EXPECT_EQ(ctrl()->curVel, Vec3(0.f));
  EXPECT_NEAR(body()->velocity().x, 1.f, 1e-4f);
}

TEST_F(GameManagerCarsTest, BrowsingShowsTheNextCarAndLockedCarsInTheLockedLook) {
  Boot();
  MakeCars(3);
  ASSERT_TRUE(world.LoadSceneNow("game"));
  // The test supplies the locked look itself, so that the comparisons below are made against a
  // known material.
  gm()->naMat = MakeMaterial(kBlack);
  Frame();
  // Any index but 0 would do; it makes the reset by browsing visible.
  general().colorIndex = 3;
  gm()->BrowseCars(+1);  // car 1 is locked
  EXPECT_EQ(general().colorIndex, 0) << "browsing resets the paint";
  EXPECT_EQ(car()->name, "Car1");
  std::vector<MeshRenderer*> renderers;
  car()->GetComponentsInChildren(renderers, true);
  ASSERT_FALSE(renderers.empty());
  for (MeshRenderer* mr : renderers) EXPECT_EQ(mr->sharedMaterial, gm()->naMat);
  gm()->ToggleCarColor();
  EXPECT_EQ(general().colorIndex, 0) << "no paint for a locked car";
  gm()->BrowseCars(-1);
  EXPECT_EQ(car()->name, "Car0");
  // The assignment empties the list and passes the same vector on, so no pointer to a renderer of
  // the car shown before stays in it.
  car()->GetComponentsInChildren(renderers = {}, true);
  for (MeshRenderer* mr : renderers) EXPECT_NE(mr->sharedMaterial, gm()->naMat);
  // Stepping back from index 0 lands on 62, the last of the catalogue, while MakeCars built three
  // templates. The index and the car shown therefore differ here.
  gm()->BrowseCars(-1);
  EXPECT_EQ(general().currentVehicleIndex, 62) << "wraps around the catalogue";
  EXPECT_EQ(car()->name, "Car0") << "an index without a template shows car 0";
}

TEST_F(GameManagerCarsTest, TheCarChangeListStartsAtTheSelectedCarAndWraps) {
  StartRun(5, 2);
  ASSERT_EQ(gm()->autoID.size(), 5u);
  // The order of the list is not fixed by this test: sorting a copy proves that each of the five
  // cars is in it once, and currentAutoID must point at the entry for car 2.
  std::vector<int> sorted = gm()->autoID;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(gm()->autoID[static_cast<size_t>(gm()->currentAutoID)], 2);
  const int start = gm()->currentAutoID;
  for (int i = 1; i <= 5; ++i) {
    gm()->PlayerCarChange();
    // With a start position of 3 the loop expects positions 4, 0, 1, 2 and 3, so five changes
    // visit each entry once and end where they began.
    const int expected = gm()->autoID[static_cast<size_t>((start + i) % 5)];
    EXPECT_EQ(car()->name, "Car" + std::to_string(expected));
    EXPECT_FLOAT_EQ(cm().initSpeed, HandlingPresetOf(PresetIdOfCar(expected)).speed);
    Frame();
  }
  EXPECT_EQ(gm()->currentAutoID, start) << "after the last entry the list wraps";
}

TEST_F(GameManagerCarsTest, PaintOptionTwoClampsSaturationAndValue) {
  // Hue 0.1, saturation 0.9 and value 0.2 lie outside what option 2 lets through: the hue becomes
  // 0.59, the saturation falls to 0.75 and the value rises to 0.4.
  const Color dark = HsvToRgb({0.1f, 0.9f, 0.2f});
  const PaintColors p = PaintForOption(2, dark, kWhite);
  const Hsv hsv = RgbToHsv(p.main);
  EXPECT_NEAR(hsv.h, 0.59f, 1e-3f);
  EXPECT_NEAR(hsv.s, 0.75f, 1e-3f);
  EXPECT_NEAR(hsv.v, 0.4f, 1e-3f);
  EXPECT_NEAR(p.hue, 0.59f, 1e-6f);
  const Hsv second = RgbToHsv(p.second);
  // The second colour is derived from the first: its hue is 0.59 x 0.87, about 0.513.
  EXPECT_NEAR(second.h, 0.59f * 0.87f, 1e-3f);
  EXPECT_NEAR(second.v, 0.5f, 1e-3f) << "0.4 x 1.2 is raised to 0.5";
  // Option 0 is the car's own paint and gives both colours back.
  const PaintColors own = PaintForOption(0, dark, kWhite);
  EXPECT_NEAR(glm::distance(own.main.vec(), dark.vec()), 0.f, 1e-4f);
  EXPECT_EQ(own.second, kWhite);
}

TEST_F(GameManagerCarsTest, ThePaintButtonRecoloursTheCarTexture) {
  Boot();
  MakeCars(1);
  ASSERT_TRUE(world.LoadSceneNow("game"));
  Frame();
  ASSERT_TRUE(general().carTexture) << "the car's texture was stored as the paint source";
  // The fifth press wraps to option 0, so the last round checks that the car's own colours come
  // back.
  for (int option = 1; option <= 5; ++option) {
    gm()->ToggleCarColor();
    EXPECT_EQ(general().colorIndex, option % 5);
    const Texture& tex = *general().carTexture;
    // The expected colours are worked out from the stored originals, not from the texture as it is
    // now, so repeated presses must not build on each other.
    const PaintColors want =
        PaintForOption(option % 5, Color::FromVec(general().origMainCol),
                       Color::FromVec(general().origSecondCol), gm()->colorOptions);
    EXPECT_NEAR(glm::distance(tex.GetPixel(3, 27).vec(), want.main.vec()), 0.f, 0.01f);
    EXPECT_NEAR(glm::distance(tex.GetPixel(3, 18).vec(), want.second.vec()), 0.f, 0.01f);
    // This pixel must read the same after each press: the repaint may touch only the two paint
    // areas.
    EXPECT_NEAR(tex.GetPixel(28, 10).r, 0.52f, 0.01f);
    std::vector<MeshRenderer*> renderers;
    car()->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* mr : renderers) EXPECT_EQ(mr->material().mainTexture, general().carTexture);
  }
}

TEST_F(GameManagerCarsTest, TheCloneKeepsTheLookAndNothingElse) {
  StartRun();
  GameObject* clone = gm()->getPlayerClone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name, "playerCloneKlooni0");
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_EQ(clone->layer(), kPlayerCloneLayer);
  EXPECT_EQ(clone->transform.position(), Vec3(0.f, -999.f, 0.f));
  // Inactive children are searched too, since the clone itself is switched off and a leftover
  // component would otherwise be missed.
  EXPECT_EQ(clone->GetComponentInChildren<CarCtrl>(true), nullptr);
  EXPECT_EQ(clone->GetComponentInChildren<Rigidbody>(true), nullptr);
  const auto* capsule = clone->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->center, Vec3(0.f, 1.f, -1.f));
  EXPECT_EQ(capsule->radius, 1.f);
  EXPECT_EQ(capsule->height, 4.f);
  EXPECT_EQ(capsule->direction, 2);
  std::vector<MeshRenderer*> carMeshes, cloneMeshes;
  car()->GetComponentsInChildren(carMeshes, true);
  clone->GetComponentsInChildren(cloneMeshes, true);
  ASSERT_EQ(cloneMeshes.size(), carMeshes.size());
  EXPECT_EQ(cloneMeshes[0]->mesh, carMeshes[0]->mesh);
  // Creating a clone while one exists replaces it. The frame is needed before counting, and the
  // count includes inactive objects because the clone is one.
  gm()->createPlayerClone();
  Frame();
  EXPECT_EQ(world.FindObjectsOfType<CapsuleCollider>(true).size(), 1u) << "the old clone went";
  gm()->destroyPlayerClone();
  Frame();
  EXPECT_EQ(gm()->getPlayerClone(), nullptr);
}

TEST_F(GameManagerCarsTest, EveryRendererOfTheCarIsRegisteredOnce) {
  StartRun();
  std::vector<Renderer*> renderers;
  car()->GetComponentsInChildren(renderers, true);
  ASSERT_FALSE(renderers.empty());
  for (Renderer* r : renderers) {
    int n = 0;
    // Compares by identity and adds 1 for each match, so a renderer registered twice gives 2.
    for (const Ref<Renderer>& v : gm()->visibilityParts) n += v.get() == r;
    EXPECT_EQ(n, 1);
  }
  const size_t before = gm()->visibilityParts.size();
  // A part that is already listed and a null are both ignored, so callers need not check for
  // either.
  gm()->AddPart(renderers[0]);
  gm()->AddPart(nullptr);
  EXPECT_EQ(gm()->visibilityParts.size(), before);
  // The two lists treat null differently: playerRends takes the entries as given, null included,
  // while visibilityParts gains nothing.
  gm()->AssignRenderers({renderers[0], nullptr});
  EXPECT_EQ(gm()->playerRends.size(), 2u);
  EXPECT_EQ(gm()->visibilityParts.size(), before);
}

}  // namespace
}  // namespace pursuit
