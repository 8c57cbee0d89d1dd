// The trophy room as the game builds it: the 50 models laid out clear of each
// other and of the room's texts in both orientations, the close-up of found and
// unfound kinds, the keys' highlight, the collector achievements; and a trophy
// picked up in a run, stored and still found after the game starts again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/trophies/trophy_content.h"
#include "content/trophy_room_scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/artefact_popup.h"
#include "game/trophy_room_mesh.h"
#include "game/trophy_room_ui.h"
#include "headless_game.h"
#include "progress/nrbf/records.h"
#include "progress/prefs_serializer.h"
#include "progress/trophy_manager.h"
#include "temp_dir.h"

namespace pursuit {
namespace {

// Runs the trophy room in a headless world and checks what it shows, in pixels and in texts. A
// test calls Open to record finds and load the room, steps it with Frame and Frames, then reads
// the state through room. OnScreen turns a model's bounds into a ScreenBox for the layout checks.
// The last test leaves the fixture aside and passes a save directory from one world to a second
// one.
struct ScreenBox {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenBox& o) const {
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x 100 and one starting at x 100 are apart.
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

ScreenBox OnScreen(const Camera& cam, const Bounds& b) {
  // Starts inside out, so the first projected corner replaces all four limits.
  ScreenBox s{1e9f, 1e9f, -1e9f, -1e9f};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 is binary 101, which takes max x, min y and max z. All
    // eight are needed because a tilted view can put any of them at the edge of the box.
    const Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                      i & 4 ? b.max.z : b.min.z};
    const Vec3 p = cam.WorldToScreenPoint(corner);
    s = {std::min(s.x0, p.x), std::min(s.y0, p.y), std::max(s.x1, p.x), std::max(s.y1, p.y)};
  }
  return s;
}

class TrophyRoomTest : public ::testing::Test {
 protected:
  // The order matters: the quick start scene is loaded first and given frames, because the finds
  // are recorded through TrophyManager before the room opens. The screen size is also set before
  // the room loads, so the room is built for that size. A name listed twice in found is recorded
  // twice.
  void Open(int width, int height, const std::vector<std::string>& found = {}) {
    game::RegisterScenes(world);
    content::RegisterQuickStart(world, 0, 0, true);
    ASSERT_TRUE(world.LoadSceneNow(content::kQuickStartScene));
    for (int i = 0; i < 3; ++i) Frame();
    Screen::current()->SetSize(width, height);
    if (auto* render = world.system<RenderSystem>()) render->SetScreenSize(width, height);
    for (const std::string& name : found) TrophyManager::Instance()->FoundTrophy(name);
    ASSERT_TRUE(world.LoadSceneNow(content::kTrophyRoomScene));
    Frames(3);
    room = TrophyRoomUI::Instance();
    ASSERT_NE(room, nullptr);
  }
  // Each key is marked both down and held for this one frame. Two calls in a row with the same key
  // therefore act as two presses, with no empty frame between them.
  void Frame(std::initializer_list<Key> keys = {}) {
    InputSnapshot snap;
    snap.deltaTime = testing::kGameFrame;
    for (Key k : keys) {
      snap.keysDown.set(static_cast<size_t>(k));
      snap.keysHeld.set(static_cast<size_t>(k));
    }
    input.BeginFrame(snap);
    world.Frame(testing::kGameFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  TrophyRoomMesh& Model(int i) { return *room->models[static_cast<size_t>(i)].get(); }
  Vec2 ScreenPointOf(const TrophyRoomMesh& m) {
    Bounds b;
    m.GetComponent<MeshRenderer>()->WorldBounds(b);
    const Vec3 p = room->myCamera->WorldToScreenPoint(b.center());
    return {p.x, p.y};
  }
  std::string NameText() { return room->trophyName->text; }

  // Must stay declared above input, whose initializer uses it; members are initialized in order of
  // declaration.
  World world{1};
  Input& input = testing::AddHeadlessServices(world);
  TrophyRoomUI* room = nullptr;
};

TEST_F(TrophyRoomTest, FiftyModelsFitTheScreenApartFromEachOtherAndTheTexts) {
  struct Size {
    int w, h;
    // For 1280x720 with 100 and 40, every model must lie between y 100 and y 680.
    float top, bottom;  // the heading and count above, the hint below, in pixels
  };
  for (const Size s :
       {Size{1280, 720, 100, 40}, Size{720, 1280, 110, 70}, Size{1920, 1080, 150, 60}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    // Opens the room again in the same world for each size, so room and its models must be read
    // afresh after this call.
    Open(s.w, s.h);
    ASSERT_EQ(room->models.size(), 50u);
    std::vector<ScreenBox> boxes;
    for (int i = 0; i < 50; ++i) {
      Bounds b;
      ASSERT_TRUE(Model(i).GetComponent<MeshRenderer>()->WorldBounds(b));
      boxes.push_back(OnScreen(*room->myCamera, b));
      const ScreenBox& box = boxes.back();
      EXPECT_GE(box.x0, 0.f) << i;
      EXPECT_LE(box.x1, static_cast<float>(s.w)) << i;
      EXPECT_GE(box.y0, s.top) << i;
      EXPECT_LE(box.y1, static_cast<float>(s.h) - s.bottom) << i;
    }
    for (int i = 0; i < 50; ++i) {
      // Starting at i + 1 compares each pair once and no model with itself: 50 * 49 / 2 = 1225
      // pairs.
      for (int j = i + 1; j < 50; ++j)
        EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " and " << j;
    }
    // Reading order: the first kinds on the top row, left to right.
    EXPECT_LT(boxes[0].x0, boxes[1].x0);
    // Screen y grows downward, so the smaller value is the higher row.
    EXPECT_LT(boxes[0].y0, boxes[49].y0);
    EXPECT_EQ(Model(0).gameObject().name, "01");
    EXPECT_EQ(Model(49).gameObject().name, "50");
  }
}

TEST_F(TrophyRoomTest, ATapBringsAKindToTheFrontWithItsNameOrAQuestionMark) {
  // The same kind is found twice, which is what the "2x" below counts.
  Open(1280, 720, {"bossTire", "bossTire"});
  TrophyRoomMesh& tire = Model(11);
  ASSERT_TRUE(tire.isFound());
  EXPECT_EQ(room->ModelAt(ScreenPointOf(tire)), &tire);
  // A point in the top left corner, above the 100 pixels where the models may begin at this size.
  EXPECT_EQ(room->ModelAt({2.f, 2.f}), nullptr);

  tire.Animate();
  // The close-up is animated, so its end state is checked only after some frames.
  Frames(20);
  EXPECT_TRUE(tire.isInFront());
  EXPECT_EQ(TrophyRoomMesh::inFront(), &tire);
  EXPECT_EQ(NameText(), "BOSS TIRE");
  EXPECT_EQ(room->trophyCount->text, "2x");
  EXPECT_FALSE(room->roomShown());

  // Another kind sends it back first; an unfound kind shows only "?".
  TrophyRoomMesh& tank = Model(20);
  EXPECT_FALSE(tank.isFound());
  tank.Animate();
  Frames(20);
  EXPECT_FALSE(tire.isInFront());
  EXPECT_TRUE(tank.isInFront());
  EXPECT_EQ(NameText(), "?");
  EXPECT_EQ(room->trophyCount->text, "");

  Frame({Key::Escape});
  EXPECT_EQ(TrophyRoomMesh::inFront(), nullptr);
  EXPECT_TRUE(room->roomShown());
  EXPECT_EQ(world.sceneName(), content::kTrophyRoomScene)
      << "the back key only closed the close-up";
}

TEST_F(TrophyRoomTest, KeysMoveTheHighlightAndSubmitShowsTheKind) {
  Open(1280, 720);
  Frame({Key::Right});  // the first press shows where the highlight is
  ASSERT_TRUE(room->highlight->activeSelf());
  EXPECT_EQ(room->highlighted, 0);
  Frame({Key::Right});
  EXPECT_EQ(room->highlighted, 1);
  Frame({Key::Down});
  // One row down from index 1 is 1 + 10 = 11.
  EXPECT_EQ(room->highlighted, 11) << "ten to a row in landscape";
  Frame({Key::Left});
  EXPECT_EQ(room->highlighted, 10);
  Frame({Key::Enter});
  Frames(20);
  EXPECT_TRUE(Model(10).isInFront());
}

TEST_F(TrophyRoomTest, OpeningTheRoomReportsTheCollectorAchievements) {
  std::vector<std::string> ten(TrophyTypes::names.begin(), TrophyTypes::names.begin() + 10);
  Open(1280, 720, ten);
  EXPECT_EQ(room->reportedAchievement, "achievement_collector");
  EXPECT_FALSE(TrophyManager::Instance()->wasNewFound()) << "opening the room clears the mark";
}

TEST_F(TrophyRoomTest, WithEveryKindFoundOnlyTheMasterCollectorIsReported) {
  // All kinds include the ten that earn the plain collector in the test above, so this checks
  // which of the two is left in reportedAchievement.
  Open(1280, 720, std::vector<std::string>(TrophyTypes::names.begin(), TrophyTypes::names.end()));
  EXPECT_EQ(room->reportedAchievement, "achievement_master_collector");
}

// A run on the real game scene: the car drives into a trophy pickup; the run
// stops for the popup, and the game started again has the kind in its table.
TEST(TrophyCollectTest, ATrophyPickedUpInARunIsFoundAfterARestart) {
  const std::filesystem::path dir = testing::MakeTempDir("pursuit-trophy-run-");
  ASSERT_FALSE(dir.empty());
  // Declared outside both blocks, as it carries the found name from the first world to the second.
  std::string kind;
  {
    // The block destroys this world before the next one is built on the same directory.
    World world(1);
    Input& input = testing::AddHeadlessServices(world, {}, dir.string());
    ASSERT_TRUE(testing::LoadQuickStart(world, 2, 0));
    for (int i = 0; i < 90; ++i) testing::PlayFrame(world, input);
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->isGameStarted());
    GameObject* car = gm->player.get();
    ASSERT_NE(car, nullptr);
    // A pickup of the woods' kinds, laid just ahead of the car.
    GameObject& holder = world.CreateObject("TestTile");
    holder.transform.SetPosition(car->transform.position() + car->transform.forward() * 6.f);
    GameObject* pickup = content::AddTrophyPickup(world, holder, Vec3{0.f}, 2);
    ASSERT_NE(pickup, nullptr);
    // Stops at the frame in which the pickup goes inactive, so the popup is checked while it still
    // holds the run; 60 frames is the limit if the car misses.
    for (int i = 0; i < 60 && pickup->activeSelf(); ++i) testing::PlayFrame(world, input);
    ASSERT_FALSE(pickup->activeSelf()) << "the car drove into it";
    EXPECT_EQ(gm->run().timeMode, TimeMode::stopped);
    ArtefactPopup* popup = world.FindObjectOfType<ArtefactPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, "COLLECTED!");
    const TrophyManager* trophies = TrophyManager::Instance();
    ASSERT_EQ(trophies->howManyDifferentFound(), 1);
    // Exactly one kind is found at this point, so the loop can set the name only once.
    for (const Trophy& t : trophies->myTrophyTable) {
      if (t.status > 0) kind = t.trophyName;
    }
    // The position of the name in the full list gives its stage, which must be the 2 passed to
    // AddTrophyPickup.
    EXPECT_EQ(TrophyTypes::stageOfPosition(static_cast<int>(
                  std::find(TrophyTypes::names.begin(), TrophyTypes::names.end(), kind) -
                  TrophyTypes::names.begin())),
              2)
        << kind;
    // The popup closes by itself and the run goes on.
    for (int i = 0; i < 60 * 8; ++i) testing::PlayFrame(world, input);
    EXPECT_EQ(gm->run().timeMode, TimeMode::normal);
  }
  {
    World world(2);
    testing::AddHeadlessServices(world, {}, dir.string());
    // Loads stage 0 instead of 2, so the find must not depend on the stage it was made in.
    ASSERT_TRUE(testing::LoadQuickStart(world, 0, 0, true));
    world.Frame(testing::kGameFrame);
    const TrophyManager* trophies = TrophyManager::Instance();
    ASSERT_NE(trophies, nullptr);
    EXPECT_TRUE(trophies->isTrophyFound(kind)) << kind;
    const auto stored = PrefsSerializer::Load<nrbf::TrophyData>("TrophyData");
    ASSERT_TRUE(stored && stored->savedTable);
    // The stored table has an entry for every kind, not just for the one found.
    EXPECT_EQ(stored->savedTable->size(), 50u);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pursuit
