#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/platform_types.h"

namespace Norvane {
namespace {

/// A frame in which nothing changes on sixty signs in the world, each with a bar and a button.
void IdleCanvases(benchmark::State& state) {
    Runtime runtime({.simulatedStart = DateTime()});
    RegisterPlatformTypes(runtime.GetTypes());
    GetContent().AddRoot(ShippedContentFolder());
    GetContent().Put(Scenes::FileOf("signs"), R"({"objects": [
        {"name": "Camera", "rotation": [50, 0, 0], "components": {"Camera": {}}},
        {"each": 60, "rect": {}, "scale": 0.01, "components": {"Canvas": {"space": "World", "billboard": true}},
         "children": [{"template": "ui/kit/bar"}, {"template": "ui/kit/button", "with": {"text": "12", "icon": "coin"}}]}]})");
    GetScenes().Load("signs");
    runtime.Frame();
    for (auto _ : state) runtime.Frame();  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
}
BENCHMARK(IdleCanvases)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Norvane
