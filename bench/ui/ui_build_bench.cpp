// Cost of the interface per frame (a HUD-sized canvas) and of baking the font.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/world.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"

namespace pursuit {
namespace {

void BM_BakeFont(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Font::Load());
}
BENCHMARK(BM_BakeFont)->Unit(benchmark::kMillisecond);

// Five top-left texts (the clock changing every frame), two banners, a bar,
// a background panel and twelve labelled buttons.
void BM_BuildHud(benchmark::State& state) {
  World world;
  UiSystem& ui = world.AddSystem<UiSystem>(world);
  ui.SetScreenSize(1280, 720);
  Canvas& canvas = CreateCanvas(world, "hud", CanvasOrientation::Landscape, {1280.f, 720.f});
  GameObject& root = canvas.gameObject();
  CreateUiObject(world, "bg", root).Stretch();
  // The panel goes on the object just created, reached as the root's last child.
  root.children().back()->AddComponent<Panel>().color = {0.f, 0.f, 0.f, 0.3f};
  Text* clock = nullptr;
  const char* lines[] = {"00:00.00", "DIST: 123.45", "CARS: 17", "LASER", "RECORD 01:23.45"};
  for (int i = 0; i < 5; ++i) {
    RectTransform& rt = CreateUiObject(world, "top", root);
    // Rows step down by their own height of 36, from y = -20 for the first to -164 for the fifth.
    rt.Place({0.f, 1.f}, {20.f, -20.f - 36.f * i}, {400.f, 36.f});
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetText(lines[i]);
    // Only this text is rewritten in the loop. The pointer is held while more components are
    // added, so it relies on them staying where they are.
    if (i == 0) clock = &t;
  }
  // One banner carries a colour tag and the other a line break, so both kinds of text are in the
  // measured build.
  for (const char* banner : {"<color=#FFEE00FF>ROUND 3</color>", "NEARBY LOCATION:\nCAR WASH"}) {
    RectTransform& rt = CreateUiObject(world, "banner", root);
    rt.Place({0.5f, 0.5f}, {0.f, 100.f}, {800.f, 120.f});
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetText(banner);
    t.fontSize = 56.f;
    t.hAlign = HAlign::Center;
  }
  RectTransform& bar = CreateUiObject(world, "bar", root);
  bar.Place({0.5f, 0.f}, {0.f, 20.f}, {600.f, 20.f});
  Image& barImage = bar.gameObject().AddComponent<Image>();
  barImage.filled = true;
  for (int i = 0; i < 12; ++i) {
    RectTransform& rt = CreateUiObject(world, "button", root);
    // Two rows of six, filling leftwards and then upwards from the bottom right: button 7 is
    // column 1, row 1, at x = -130, y = 120.
    rt.Place({1.f, 0.f}, {-20.f - 110.f * (i % 6), 60.f + 60.f * (i / 6)}, {100.f, 50.f});
    rt.gameObject().AddComponent<Image>();
    rt.gameObject().AddComponent<Button>();
    RectTransform& label = CreateUiObject(world, "label", rt.gameObject());
    label.Stretch();
    Text& t = label.gameObject().AddComponent<Text>();
    t.SetText("PLAY");
    t.hAlign = HAlign::Center;
    t.vAlign = VAlign::Middle;
  }
  char buffer[32];
  int frame = 0;
  for (auto _ : state) {
    // Frames count as 60 to the second and the last two digits are the frame within it, so frame
    // 125 reads 00:02.05. Seconds wrap after 3600 frames while the minutes stay at 00.
    std::snprintf(buffer, sizeof buffer, "00:%02d.%02d", frame / 60 % 60, frame % 60);
    clock->SetText(buffer);
    // Runs from 0 to 0.99 and starts over every 100 frames, so the bar changes each frame too.
    barImage.fillAmount = static_cast<float>(frame % 100) / 100.f;
    benchmark::DoNotOptimize(ui.Build().vertices.data());
    ++frame;
  }
  // Read once after the loop, so the counters give the size of a single frame's draw list, not a
  // sum over iterations.
  state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
  state.counters["batches"] = static_cast<double>(ui.drawList().batches.size());
}
BENCHMARK(BM_BuildHud)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pursuit
