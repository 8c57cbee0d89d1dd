// What the frame's draw list holds: quads, batches, images and colours.
#include <gtest/gtest.h>

#include <cstdio>

#include "allocation_counter.h"
#include "case_name.h"
#include "ui_fixture.h"

namespace pursuit {
namespace {

// Each test starts with one empty canvas and adds its own elements, which are drawn in the order
// they are made. Vertex and batch numbers in the tests count on that order.
class DrawListTest : public UiFixture {
 protected:
  DrawListTest() : canvas(MakeCanvas()) {}

  Text& MakeText(std::string_view s, Vec2 size = {600.f, 100.f}) {
    RectTransform& rt = CreateUiObject(world, "text", canvas.gameObject());
    // The anchor {0, 1} is the canvas's upper left corner. Layout y runs up while window y runs
    // down, so an element placed at {100, -100} has its corner at window pixel (100, 100).
    rt.Place({0.f, 1.f}, {0.f, 0.f}, size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetText(s);
    return t;
  }
  Image& MakeImage(Vec2 position, Vec2 size) {
    RectTransform& rt = CreateUiObject(world, "image", canvas.gameObject());
    rt.Place({0.f, 1.f}, position, size);
    return rt.gameObject().AddComponent<Image>();
  }
  // The batches must cover the index list in order, with no gap or overlap: each starts where the
  // one before ended, and the last ends at the list's end. Image numbers in a batch count from 1,
  // so image n is list.images[n - 1].
  static void ExpectWellFormed(const UiDrawList& list) {
    uint32_t next = 0;
    for (const UiBatch& b : list.batches) {
      EXPECT_EQ(b.firstIndex, next);
      EXPECT_GE(b.image, 1u);
      EXPECT_LE(b.image, list.images.size());
      next += b.indexCount;
    }
    EXPECT_EQ(next, list.indices.size());
    for (uint32_t i : list.indices) EXPECT_LT(i, list.vertices.size());
  }
  // A 2 by 2 picture at four bytes a pixel, hence 16 bytes. Every call makes a new image, so a
  // test that wants two elements to share one has to keep the pointer.
  static std::shared_ptr<UiImage> Picture() {
    auto image = std::make_shared<UiImage>();
    image->width = image->height = 2;
    image->rgba.assign(16, 200);
    image->version = 1;
    return image;
  }

  Canvas& canvas;
};

TEST_F(DrawListTest, PanelTextAndButtonShareTheAtlasBatch) {
  RectTransform& back = CreateUiObject(world, "back", canvas.gameObject());
  back.Stretch();
  back.gameObject().AddComponent<Panel>().color = {0.f, 0.f, 0.f, 0.5f};
  MakeText("GO");
  MakeButton(canvas.gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 50.f});
  const UiDrawList& list = ui.Build();
  // One quad each for the panel and the button, one per letter.
  EXPECT_EQ(list.vertices.size(), 4u * 4u);
  EXPECT_EQ(list.indices.size(), 6u * 4u);
  // Plain quads take their colour from a white block inside the font atlas, so panel, letters and
  // button all use one image and nothing splits the batch.
  ASSERT_EQ(list.batches.size(), 1u);
  ASSERT_EQ(list.images.size(), 1u);
  EXPECT_EQ(list.images[0], &ui.font().atlas());
  ExpectWellFormed(list);
  // The stretched panel covers the window exactly; plain quads sample white.
  EXPECT_EQ(list.vertices[0].position, Vec2(0.f, 0.f));
  // Corner 0 of a quad is its upper left and corner 2 its lower right; the tests below read
  // rectangles from these two.
  EXPECT_EQ(list.vertices[2].position, Vec2(1280.f, 720.f));
  EXPECT_EQ(list.vertices[0].uv, ui.font().whiteUv());
  EXPECT_EQ(list.vertices[0].rgba, (Color{0.f, 0.f, 0.f, 0.5f}).ToRgba8());
}

TEST_F(DrawListTest, TagColoursReachTheVertices) {
  Text& text = MakeText("A<color=#FF0000>B<color=#00FF00>C</color></color>D");
  text.color = {0.f, 0.f, 1.f, 1.f};
  const UiDrawList& list = ui.Build();
  // Tags make no quads of their own, so four letters give 16 vertices.
  ASSERT_EQ(list.vertices.size(), 16u);
  const uint32_t expected[] = {
      Color{0.f, 0.f, 1.f, 1.f}.ToRgba8(), Color{1.f, 0.f, 0.f, 1.f}.ToRgba8(),
      Color{0.f, 1.f, 0.f, 1.f}.ToRgba8(), Color{0.f, 0.f, 1.f, 1.f}.ToRgba8()};
  // Quad q owns vertices q * 4 to q * 4 + 3. Tags nest: C takes the inner green, and D, after both
  // are closed, is back to the text's own blue.
  for (int q = 0; q < 4; ++q) {
    for (int v = 0; v < 4; ++v) EXPECT_EQ(list.vertices[q * 4 + v].rgba, expected[q]) << q;
  }
  // A fade of the text's alpha reaches the tagged letters too.
  text.color.a = 0.5f;
  // The result is read through the reference taken earlier, since Build refills the same list.
  ui.Build();
  // Vertex 4 is the first corner of B. Its red comes from the tag, and its alpha is the tag's 1
  // times the text's 0.5.
  EXPECT_EQ(list.vertices[4].rgba, (Color{1.f, 0.f, 0.f, 0.5f}).ToRgba8());
  // Fully faded, nothing is drawn.
  text.color.a = 0.f;
  EXPECT_TRUE(ui.Build().vertices.empty());
}

TEST_F(DrawListTest, LettersSitInTheirRectangle) {
  Text& text = MakeText("HELLO", {300.f, 80.f});
  text.hAlign = HAlign::Center;
  text.vAlign = VAlign::Middle;
  // Puts the 300 by 80 rectangle at window x 100..400 and y 100..180, the bounds checked below.
  text.GetComponent<RectTransform>()->anchoredPosition = {100.f, -100.f};
  const UiDrawList& list = ui.Build();
  ASSERT_EQ(list.vertices.size(), 20u);
  // Starts inside out, so the first vertex sets both corners.
  Vec2 lo{1e9f}, hi{-1e9f};
  for (const UiVertex& v : list.vertices)
    lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  EXPECT_GE(lo.x, 100.f);
  EXPECT_LE(hi.x, 400.f);
  EXPECT_GE(lo.y, 100.f);
  EXPECT_LE(hi.y, 180.f);
  // The middle of the rectangle is 100 + 300 / 2 = 250. A few pixels of slack are left because
  // letter quads need not fill the line's width evenly.
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 250.f, 3.f);
  // Each letter's uvs pick a part of the atlas, not the white block.
  EXPECT_NE(list.vertices[0].uv, ui.font().whiteUv());
  EXPECT_LT(list.vertices[0].uv.x, list.vertices[2].uv.x);
}

TEST_F(DrawListTest, PicturesGetTheirOwnImagesAndBatches) {
  auto picture = Picture();
  MakeImage({0.f, 0.f}, {50.f, 50.f});  // atlas white
  MakeImage({60.f, 0.f}, {50.f, 50.f}).SetSprite({picture, {0, 0}, {1, 1}});
  MakeImage({120.f, 0.f}, {50.f, 50.f}).SetSprite({picture, {0, 0}, {1, 1}});
  MakeText("X");  // back to the atlas
  const UiDrawList& list = ui.Build();
  ASSERT_EQ(list.images.size(), 2u);
  EXPECT_EQ(list.images[1], picture.get());
  // Only neighbours on the same image merge, because the drawing order must hold. Atlas, picture,
  // picture, atlas gives three batches over two images, and the text cannot join the first batch
  // although it uses the same image.
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.batches[0].image, 1u);
  EXPECT_EQ(list.batches[1].image, 2u);
  EXPECT_EQ(list.batches[1].indexCount, 12u);  // both picture quads together
  EXPECT_EQ(list.batches[2].image, 1u);
  ExpectWellFormed(list);
}

TEST_F(DrawListTest, PicturesOutliveTheirElementUntilTheNextBuild) {
  Image& image = MakeImage({0.f, 0.f}, {50.f, 50.f});
  // The test keeps no pointer to the picture, so it lives only as long as the engine's own owners
  // hold it.
  image.SetSprite({Picture(), {0, 0}, {1, 1}});
  const UiDrawList& list = ui.Build();
  world.Destroy(&image.gameObject());
  world.Frame(0.f);  // builds again in OnLateFrame, then sweeps the image away
  world.Frame(0.f);
  // The atlas keeps its entry even when no element is left to draw; only the picture's entry has
  // gone.
  EXPECT_EQ(list.images.size(), 1u);
  MakeImage({0.f, 0.f}, {50.f, 50.f}).SetSprite({Picture(), {0, 0}, {1, 1}});
  world.Frame(0.f);
  ASSERT_EQ(list.images.size(), 2u);
  EXPECT_EQ(list.images[1]->rgba.size(), 16u);  // still readable by the renderer
}

// One way to fill a bar, with the window rectangle and the part of the picture expected at a fill
// of 0.25.
struct FillCase {
  const char* name;
  FillMethod method;
  FillOrigin origin;
  UiRect rect;  // window pixels
  Vec2 uvTopLeft, uvBottomRight;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillCases : public DrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillCases, DrawsThePartThatIsFilled) {
  const FillCase& c = GetParam();
  Image& bar = MakeImage({100.f, -100.f}, {200.f, 40.f});  // x 100..300, y 100..140
  bar.SetSprite({Picture(), {0, 0}, {1, 1}});
  bar.filled = true;
  bar.fillMethod = c.method;
  bar.fillOrigin = c.origin;
  bar.fillAmount = 0.25f;
  const UiDrawList& list = ui.Build();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[0].position, c.rect.min) << c.name;
  EXPECT_EQ(list.vertices[2].position, c.rect.max) << c.name;
  EXPECT_EQ(list.vertices[0].uv, c.uvTopLeft) << c.name;
  EXPECT_EQ(list.vertices[2].uv, c.uvBottomRight) << c.name;
  // An empty bar gives no quad at all, not one of zero size.
  bar.fillAmount = 0.f;
  EXPECT_TRUE(ui.Build().vertices.empty());
}

// A quarter of the 200 by 40 bar is 50 pixels across or 10 down, and the uvs are cut by the same
// share so the picture is cropped, not squeezed. From the right, x starts at 300 - 50 = 250 and u
// at 0.75. For a vertical fill, Start is the bottom: y runs from 140 - 10 = 130 and v from 0.75,
// as v grows downwards.
INSTANTIATE_TEST_SUITE_P(Fill, FillCases,
                         ::testing::Values(FillCase{"from the left",
                                                    FillMethod::Horizontal,
                                                    FillOrigin::Start,
                                                    {{100, 100}, {150, 140}},
                                                    {0, 0},
                                                    {0.25f, 1}},
                                           FillCase{"from the right",
                                                    FillMethod::Horizontal,
                                                    FillOrigin::End,
                                                    {{250, 100}, {300, 140}},
                                                    {0.75f, 0},
                                                    {1, 1}},
                                           FillCase{"from the bottom",
                                                    FillMethod::Vertical,
                                                    FillOrigin::Start,
                                                    {{100, 130}, {300, 140}},
                                                    {0, 0.75f},
                                                    {1, 1}},
                                           FillCase{"from the top",
                                                    FillMethod::Vertical,
                                                    FillOrigin::End,
                                                    {{100, 100}, {300, 110}},
                                                    {0, 0},
                                                    {1, 0.25f}}),
                         CaseName());

TEST_F(DrawListTest, HiddenElementsDrawNothing) {
  Image& shown = MakeImage({0.f, 0.f}, {10.f, 10.f});
  Image& off = MakeImage({20.f, 0.f}, {10.f, 10.f});
  Image& disabled = MakeImage({40.f, 0.f}, {10.f, 10.f});
  // An inactive object and a disabled component are separate ways to hide an image; of the three,
  // one quad of 4 vertices is left.
  off.gameObject().SetActive(false);
  disabled.SetEnabled(false);
  EXPECT_EQ(ui.Build().vertices.size(), 4u);
  (void)shown;
}

TEST_F(DrawListTest, SteadyFramesDoNotAllocate) {
  RectTransform& back = CreateUiObject(world, "back", canvas.gameObject());
  back.Stretch();
  back.gameObject().AddComponent<Panel>().color = kBlack;
  Text& clock = MakeText("00:00.00");
  MakeButton(canvas.gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 50.f});
  MakeImage({0.f, -200.f}, {50.f, 50.f}).SetSprite({Picture(), {0, 0}, {1, 1}});
  ui.PointerMove(UiSystem::kMousePointer, {640.f, 360.f});
  // Builds before counting, so that whatever is set up on first use, for the pointer as well as
  // the list, falls outside the count.
  ui.Build();
  ui.Build();
  char buffer[32];
  // Proves first that one known allocation is seen. Otherwise a counter that was not linked in
  // would report 0 and the real check would pass for nothing.
  testing::StartCountingAllocations();
  ::operator delete(
      ::operator new(sizeof(int)));  // the counter itself works (a direct call is never elided)
  ASSERT_EQ(testing::StopCountingAllocations(), 1u);
  testing::StartCountingAllocations();
  for (int frame = 0; frame < 10; ++frame) {
    // The HUD clock rewritten every frame with the same number of characters.
    std::snprintf(buffer, sizeof buffer, "00:%02d.%02d", frame, frame * 3);
    clock.SetText(buffer);
    // Moves from x 640 to 649, within the button's 590..690, so the hover goes on while the
    // position changes every frame.
    ui.PointerMove(UiSystem::kMousePointer, {640.f + frame, 360.f});
    ui.Build();
  }
  // Counting stops before the check, so nothing the test library allocates is included.
  const size_t allocations = testing::StopCountingAllocations();
  EXPECT_EQ(allocations, 0u);
}

TEST_F(DrawListTest, AHudTextGrowingToTwoLinesDoesNotAllocate) {
  Text& record = MakeText("CARS: 9");
  // Only the 7 characters of the short text are built before counting. The last string has 58 on
  // two lines, so the room for it must already be there when the text grows.
  ui.Build();
  const char* const grown[] = {
      "CARS: 10",
      "<color=#FFEE00FF>TOP DISTANCE 1234</color>",
      "TOP DISTANCE 1234 / RECORD 5678\n12 CAR CRASHES / RECORD 40",
  };
  testing::StartCountingAllocations();
  for (const char* t : grown) {
    record.SetText(t);
    ui.Build();
  }
  EXPECT_EQ(testing::StopCountingAllocations(), 0u);
}

}  // namespace
}  // namespace pursuit
