// One frame of a scene of 10,000 behaviours, and one raise of an event with 100 subscribers.
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"

#include <benchmark/benchmark.h>

namespace {

// Both overrides do a single float operation, so the time measured is nearly all the engine's own
// cost of calling them.
class Spinner : public engine::Behaviour
{
public:
    float m_angle = 0.0f;

protected:
    void Update() override { m_angle += GetTime().DeltaTime(); }
    void FixedUpdate() override { m_angle *= 0.999f; }
};

void FrameOfTenThousandBehaviours(benchmark::State& state)
{
    engine::Engine engine(1);
    engine::Scene& scene = engine.CreateScene("Bench");
    for (int i = 0; i < 10000; ++i)
    {
        engine::SceneObject& object = scene.CreateObject("spinner");
        object.AddComponent<Spinner>();
    }
    // This first frame is untimed: work done once for 10,000 new objects would otherwise count as
    // frame cost.
    engine.Frame(0.02);
    for (auto _ : state)
    {
        engine.Frame(0.02);
    }
    // Must match the creation loop above, or the reported items per second no longer mean
    // behaviours per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOfTenThousandBehaviours)->Unit(benchmark::kMicrosecond);

void RaiseWithHundredSubscribers(benchmark::State& state)
{
    engine::Event<void(int)> event;
    // Declared after the event, so the subscriptions are destroyed before it.
    std::vector<engine::Subscription> subscriptions;
    int sum = 0;
    for (int i = 0; i < 100; ++i)
    {
        subscriptions.push_back(event.Subscribe([&sum](int value) { sum += value; }));
    }
    for (auto _ : state)
    {
        event.Raise(1);
        // Makes the sum observable, so the compiler cannot drop the handlers' additions.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RaiseWithHundredSubscribers);

} // namespace
