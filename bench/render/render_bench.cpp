// Frame time of the GL renderer at 1280x720 (under Xvfb + llvmpipe without a
// display): 2,000 instanced boxes, the same drawn one per draw call, with the
// post pass, and with 200 runs of text-like UI quads on top. Each iteration is one
// world frame, drawn, finished (glFinish) and swapped. A second table measures
// the CPU side alone (culling and batching into the null backend). flags: 1 = one
// mesh per box, 2 = post pass, 4 = UI text, 8 = lowest quality (no shadows, no post),
// 16 = the boxes baked into one static mesh per material, 32 = medium quality (no bloom).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_system.h"
#include "gl_window.h"

namespace pursuit {
namespace {

constexpr int kW = 1280, kH = 720;

using Gl = bench::GlWindow;

enum Flags {
  kSharedMesh = 0,
  kMeshPerBox = 1,
  kPost = 2,
  kUi = 4,
  kLowQuality = 8,
  kMerged = 16,
  kMediumQuality = 32
};

struct Scene {
  World world;
  RenderSystem* render = nullptr;
  UiDrawList ui;
  UiImage atlas;

  Scene(int boxes, int flags, std::unique_ptr<RenderBackend> backend) {
    render = &world.AddSystem<RenderSystem>(world, std::move(backend));
    render->SetScreenSize(kW, kH);
    if (flags & kLowQuality) render->SetQualityLevel(0);     // no shadows, no post
    if (flags & kMediumQuality) render->SetQualityLevel(1);  // shadows, vignette, no bloom
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.SetPosition({0.f, 40.f, 0.f});
    cam.transform.SetEulerAngles({90.f, 0.f, 0.f});
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 32.f;
    if (flags & kPost) {
      auto profile = std::make_shared<PostProfile>();
      profile->vignette = {true, kCyan, 0.5f, 0.3f};
      profile->bloom = {true, 1.f, 0.9f};
      cam.AddComponent<PostEffect>().profile = profile;
    }
    GameObject& sun = world.CreateObject("sun");
    sun.transform.SetEulerAngles({60.f, 30.f, 0.f});
    sun.AddComponent<Light>();

    GameObject& ground = world.CreateObject("ground");
    ground.AddComponent<MeshRenderer>(MakeQuadMesh({120.f, 70.f}),
                                      MakeMaterial({0.4f, 0.7f, 0.3f}));
    const MaterialPtr mats[4] = {MakeMaterial(kRed), MakeMaterial(kBlue),
                                 MakeMaterial({1.f, 0.8f, 0.1f}), MakeMaterial(kWhite)};
    MeshPtr shared = MakeBoxMesh({1.f, 1.f, 1.f});
    if (flags & kMerged) {
      // The same boxes baked into one static mesh per colour (4 draws in all).
      BoxMeshBuilder builders[4];
      for (int i = 0; i < boxes; ++i) {
        BoxPart part;
        part.center = {(i % 50) * 2.2f - 54.f, 0.5f, (i / 50) * 1.5f - 29.f};
        part.rotation = QuatFromEuler({0.f, static_cast<float>(i * 7 % 90), 0.f});
        builders[i % 4].AddBox(part);
      }
      for (int m = 0; m < 4; ++m) {
        world.CreateObject("props").AddComponent<MeshRenderer>(builders[m].Build(), mats[m]);
      }
      boxes = 0;
    }
    for (int i = 0; i < boxes; ++i) {
      GameObject& go = world.CreateObject("box");
      go.transform.SetPosition({(i % 50) * 2.2f - 54.f, 0.5f, (i / 50) * 1.5f - 29.f});
      go.transform.SetEulerAngles({0.f, static_cast<float>(i * 7 % 90), 0.f});
      go.AddComponent<MeshRenderer>(flags & kMeshPerBox ? MakeBoxMesh() : shared, mats[i % 4]);
    }
    if (flags & kUi) BuildText();
  }

  // 200 runs of 12 glyph-sized quads sampling an atlas, one batch per run.
  void BuildText() {
    atlas.width = atlas.height = 256;
    atlas.rgba.assign(256 * 256 * 4, 255);
    for (size_t i = 3; i < atlas.rgba.size(); i += 8) atlas.rgba[i] = 0;
    atlas.version = 1;
    ui.images.push_back(&atlas);
    for (int run = 0; run < 200; ++run) {
      UiBatch b{1, static_cast<uint32_t>(ui.indices.size()), 0};
      const float x0 = static_cast<float>(run % 8) * 150.f + 10.f;
      const float y0 = static_cast<float>(run / 8) * 28.f + 10.f;
      for (int g = 0; g < 12; ++g) {
        const auto base = static_cast<uint32_t>(ui.vertices.size());
        const float x = x0 + static_cast<float>(g) * 11.f;
        const Vec2 uv{static_cast<float>(g % 16) / 16.f, static_cast<float>(run % 16) / 16.f};
        const float s = 1.f / 16.f;
        ui.vertices.push_back({{x, y0}, uv, 0xffffffffu});
        ui.vertices.push_back({{x + 10.f, y0}, uv + Vec2(s, 0.f), 0xffffffffu});
        ui.vertices.push_back({{x + 10.f, y0 + 16.f}, uv + Vec2(s, s), 0xffffffffu});
        ui.vertices.push_back({{x, y0 + 16.f}, uv + Vec2(0.f, s), 0xffffffffu});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) ui.indices.push_back(base + k);
        b.indexCount += 6;
      }
      ui.batches.push_back(b);
    }
    render->SetUiDrawList(&ui);
  }
};

void BM_GlFrame(benchmark::State& state) {
  Gl& gl = Gl::Get();
  if (!gl.context) {
    state.SkipWithError("no GL 3.3 context (run under xvfb-run)");
    return;
  }
  auto backend = CreateGlBackend();
  if (!backend) {
    state.SkipWithError("GL backend did not start");
    return;
  }
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
              std::move(backend));
  for (int i = 0; i < 3; ++i) scene.world.Frame(1.0 / 60.0);  // uploads out of the way
  glFinish();
  for (auto _ : state) {
    scene.world.Frame(1.0 / 60.0);
    glFinish();
    SDL_GL_SwapWindow(gl.window);
  }
  const RenderStats& s = scene.render->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["ui_draws"] = s.uiDraws;
}
// {boxes, flags}
BENCHMARK(BM_GlFrame)
    ->ArgNames({"boxes", "flags"})
    ->Args({0, kSharedMesh})
    ->Args({2000, kSharedMesh})
    ->Args({2000, kLowQuality})
    ->Args({2000, kMeshPerBox})
    ->Args({2000, kMerged})
    ->Args({2000, kPost})
    ->Args({2000, kPost | kMediumQuality})
    ->Args({2000, kUi})
    ->Args({2000, kPost | kUi})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void BM_CpuFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), kSharedMesh, nullptr);
  scene.world.Frame(1.0 / 60.0);
  for (auto _ : state) scene.world.Frame(1.0 / 60.0);
  state.counters["batches"] = scene.render->stats().meshBatches;
}
BENCHMARK(BM_CpuFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pursuit
