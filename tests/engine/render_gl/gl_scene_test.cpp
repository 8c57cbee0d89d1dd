// The GL backend on a real context (Xvfb + llvmpipe in CI): a known scene under
// the top-down camera comes out with the right colours in the right places, the
// UI and the vignette land on top, and a repainted texture shows its new pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_system.h"

namespace pursuit {
namespace {

constexpr int kW = 1280, kH = 720;

// A hidden SDL window with a GL 3.3 core context, made only for this test.
class GlContext {
 public:
  GlContext() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("render test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) error = SDL_GetError();
  }
  ~GlContext() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string error;
};

struct Rgb {
  int r, g, b;
};

class GlSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
      GTEST_SKIP() << "no display: run under xvfb-run (ctest does)";
    }
    gl = std::make_unique<GlContext>();
    ASSERT_NE(gl->context, nullptr) << "GL 3.3 core context: " << gl->error;
    world = std::make_unique<World>();
    auto backend = CreateGlBackend();
    ASSERT_NE(backend, nullptr);
    render = &world->AddSystem<RenderSystem>(*world, std::move(backend));
    render->SetScreenSize(kW, kH);

    GameObject& cam = world->CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.SetPosition({0.f, 20.f, 0.f});
    cam.transform.SetEulerAngles({90.f, 0.f, 0.f});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 10.f;
    camera->backgroundColor = kBlack;
    GameObject& sun = world->CreateObject("sun");
    sun.transform.SetEulerAngles({90.f, 0.f, 0.f});  // straight down: tops fully lit
    sun.AddComponent<Light>();

    Add("ground", {0.f, 0.f, 0.f}, MakeQuadMesh({40.f, 40.f}), MakeMaterial(kGreen));
    Add("red", {-5.f, 1.f, 0.f}, MakeBoxMesh({3.f, 2.f, 3.f}), MakeMaterial(kRed));
    Add("blue", {5.f, 1.f, 0.f}, MakeBoxMesh({3.f, 2.f, 3.f}), MakeMaterial(kBlue));
    Add("yellow", {0.f, 1.f, 6.f}, MakeBoxMesh({2.f, 2.f, 2.f}), MakeMaterial({1.f, 1.f, 0.f}));
  }
  void TearDown() override {
    world.reset();  // GL objects go while the context is current
    gl.reset();
  }

  MeshRenderer& Add(const char* name, Vec3 p, MeshPtr mesh, MaterialPtr mat) {
    GameObject& go = world->CreateObject(name);
    go.transform.SetPosition(p);
    return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  }

  void Draw() {
    world->Frame(1.0 / 60.0);
    int w = 0, h = 0;
    ASSERT_TRUE(render->backend().ReadPixels(pixels, w, h));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
  }
  // Pixel at (x, y) from the top-left of the window.
  Rgb At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // The pixel over world point (x, 0, z): 36 pixels per unit around the centre.
  Rgb AtWorld(float x, float z) const {
    return At(static_cast<int>(640.f + x * 36.f), static_cast<int>(360.f - z * 36.f));
  }

  std::unique_ptr<GlContext> gl;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

void ExpectNear(Rgb got, Rgb want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(GlSceneTest, BoxesShowTheirColoursOnTheSideOfTheScreenTheyStandOn) {
  Draw();
  ExpectNear(AtWorld(-5.f, 0.f), {255, 0, 0}, 8, "red box, left (-x)");
  ExpectNear(AtWorld(5.f, 0.f), {0, 0, 255}, 8, "blue box, right (+x)");
  ExpectNear(AtWorld(0.f, 6.f), {255, 255, 0}, 8, "yellow box, top (+z)");
  ExpectNear(AtWorld(0.f, -7.f), {0, 255, 0}, 8, "open ground");
  // Next to a box the ground lies in its soft shadow: still green, but darker.
  const Rgb shade = AtWorld(-5.f, 1.9f);
  EXPECT_LT(shade.g, 235);
  EXPECT_GT(shade.g, 60);
  EXPECT_LT(shade.r, 10);
  EXPECT_EQ(render->stats().meshBatches, 4);
}

TEST_F(GlSceneTest, UiDrawsOverTheSceneInWindowPixelsWithItsClip) {
  UiDrawList ui;
  const uint32_t white = 0xffffffffu, magenta = 0xffff00ffu;
  auto quad = [&](float x, float y, float w, float h, uint32_t rgba) {
    const auto base = static_cast<uint32_t>(ui.vertices.size());
    ui.vertices.push_back({{x, y}, {0, 0}, rgba});
    ui.vertices.push_back({{x + w, y}, {1, 0}, rgba});
    ui.vertices.push_back({{x + w, y + h}, {1, 1}, rgba});
    ui.vertices.push_back({{x, y + h}, {0, 1}, rgba});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) ui.indices.push_back(base + i);
  };
  quad(0.f, 0.f, 100.f, 50.f, white);          // top-left corner
  quad(1000.f, 600.f, 200.f, 100.f, magenta);  // clipped to its left half
  ui.batches.push_back({0, 0, 6});
  UiBatch clipped{0, 6, 6};
  clipped.clipX = 1000;
  clipped.clipY = 600;
  clipped.clipW = 100;
  clipped.clipH = 100;
  ui.batches.push_back(clipped);
  ui.batches.push_back({0, 6, 600});  // runs past the indices: skipped, not drawn
  render->SetUiDrawList(&ui);
  Draw();
  ExpectNear(At(10, 10), {255, 255, 255}, 2, "white quad at the top left");
  ExpectNear(At(10, 60), {0, 255, 0}, 8, "below it the ground");
  ExpectNear(At(1050, 650), {255, 0, 255}, 2, "inside the clip");
  ExpectNear(At(1150, 650), {0, 255, 0}, 8, "outside the clip");
  EXPECT_EQ(render->stats().uiDraws, 2);
}

TEST_F(GlSceneTest, TheVignetteColoursTheEdgesOnlyWhileEffectsAreOn) {
  auto profile = std::make_shared<PostProfile>();
  auto& post = camera->gameObject().AddComponent<PostEffect>();
  post.profile = profile;
  // Without bloom the vignette is blended over the window; with it, the scene
  // goes through the offscreen target first. Both must look the same at the edge.
  for (bool bloom : {false, true}) {
    profile->vignette = {true, kCyan, 0.6f, 0.2f};
    profile->bloom = {bloom, 0.5f, 0.95f};
    post.SetEnabled(true);
    Draw();
    const char* mode = bloom ? "with bloom" : "vignette alone";
    ExpectNear(At(3, kH - 3), {0, 255, 255}, 12, mode);
    const Rgb middle = AtWorld(-5.f, 0.f);
    EXPECT_GE(middle.r, 240) << mode;
    EXPECT_LE(middle.b, 20) << mode;
    EXPECT_TRUE(render->stats().postPass);
    post.SetEnabled(false);
    Draw();
    ExpectNear(At(3, kH - 3), {0, 255, 0}, 8, "corner back to the ground");
  }
}

TEST_F(GlSceneTest, ARepaintedTextureShowsItsNewPixels) {
  auto tex = std::make_shared<Texture>(2, 2, kWhite);
  tex->filterMode = FilterMode::Point;
  auto mat = MakeMaterial(kWhite);
  mat->mainTexture = tex;
  mat->unlit = true;
  Add("painted", {0.f, 1.f, -4.f}, MakeBoxMesh({2.f, 2.f, 2.f}), mat);
  Draw();
  ExpectNear(AtWorld(0.f, -4.f), {255, 255, 255}, 4, "white before painting");
  tex->Fill({1.f, 0.5f, 0.f, 1.f});
  tex->Apply();
  Draw();
  ExpectNear(AtWorld(0.f, -4.f), {255, 128, 0}, 4, "orange after Apply");
}

}  // namespace
}  // namespace pursuit
