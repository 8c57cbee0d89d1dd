// A blast's debris mesh rebuilt as it is every frame of its life: `count` turned
// boxes written into one mesh that keeps its room between frames.
#include <benchmark/benchmark.h>

#include "engine/render/box_mesh_builder.h"

namespace pursuit {
namespace {

void BM_BoxRebuild(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BoxMeshBuilder builder;
  Mesh mesh("Debris");
  builder.Reserve(static_cast<size_t>(count), &mesh);
  float angle = 0.f;
  for (auto _ : state) {
    builder.Clear();
    angle += 3.f;
    for (int i = 0; i < count; ++i) {
      BoxPart part;
      part.center = {static_cast<float>(i), 0.5f, 0.f};
      part.size = Vec3(0.4f);
      part.rotation = glm::angleAxis(glm::radians(angle + static_cast<float>(i) * 37.f),
                                     glm::normalize(Vec3{1.f, 2.f, static_cast<float>(i % 3)}));
      builder.AddBox(part);
    }
    builder.BuildInto(mesh);
    benchmark::DoNotOptimize(mesh.positions.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BoxRebuild)->Arg(10)->Arg(64);

}  // namespace
}  // namespace pursuit
