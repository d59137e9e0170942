// A crowd of objects that move themselves among triggers: the cost of updates, transforms and physics in one frame.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace Norvane {
namespace {

constexpr float kHalfField = 50, kSpeed = 4;
constexpr int kTriggers = 200;

class Wanderer : public Component {
public:
    Vec3 velocity{0};

private:
    void Update() override {
        Transform& transform = GetTransform();
        const Vec3 position = transform.Position() + velocity * GetClock().DeltaTime();
        // The sign comes from the position and not from flipping the velocity: at x = 50.1 the
        // velocity turns negative whatever it was, so an object still outside in the next frame
        // keeps heading inward instead of turning back out.
        if (std::abs(position.x) > kHalfField) velocity.x = std::copysign(velocity.x, -position.x);
        if (std::abs(position.z) > kHalfField) velocity.z = std::copysign(velocity.z, -position.z);
        transform.SetPosition(position);
    }
};

class Doorbell : public Component {
public:
    void WhenTriggerEntered(Collider&) override { ++*rings; }

    // One running total shared by the doorbells. Crowd sets it right after adding the component,
    // before the first frame runs.
    double* rings = nullptr;
};

SceneObject& Scatter(float radius, bool trigger) {
    SceneObject& object = SceneObject::Create(trigger ? "Trigger" : "Wanderer");
    const auto anywhere = [] { return GetRandom().Range(-kHalfField, kHalfField); };
    object.GetTransform().SetPosition({anywhere(), 0, anywhere()});
    object.AddComponent<SphereCollider>([=](SphereCollider& sphere) {
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
    });
    return object;
}

void Crowd(benchmark::State& state) {
    double enters = 0;
    Runtime runtime({.simulatedStart = DateTime()});
    for (int i = 0; i < kTriggers; ++i) Scatter(1.5f, true).AddComponent<Doorbell>().rings = &enters;
    for (int i = 0; i < state.range(0); ++i) {
        const Quat heading = AngleAxis(GetRandom().Range(0.0f, 360.0f), kUp);
        Scatter(0.4f, false).AddComponent<Wanderer>().velocity = heading * kForward * kSpeed;
    }
    // Runs one frame untimed and drops its count, so that objects scattered on top of triggers do
    // not add to the total.
    runtime.Frame();
    enters = 0;
    for (auto _ : state) runtime.Frame();  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    // Divided by the number of iterations: 500 enters over 1000 frames show as 0.5 a frame.
    state.counters["enters"] = {enters, benchmark::Counter::kAvgIterations};
}
BENCHMARK(Crowd)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Norvane
