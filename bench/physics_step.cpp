// One physics step of a level-sized world: 400 bricks (separate or merged into a compound), 50
// crates and the player's ball with its contact relay listened to, under a gravity that tilts a
// little every step so that nothing sleeps; and a step of the real level 1 under the same tilt. Also counts
// heap allocations per step: a steady contact raise must allocate nothing, nor crates coming back.
#include "bench/support/allocation_count.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/compound_collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "game/level/level_manager.h"
#include "game/player/collision_manager.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;
using Gribo::CollisionManager;

class World
{
public:
    explicit World(bool compound) : physics(engine.AddService(std::make_unique<engine::PhysicsService>(), 30))
    {
        engine::Scene& scene = engine.CreateScene("Bench");
        engine::SceneObject& floor = scene.CreateObject("Floor");
        if (compound)
        {
            floor.AddComponent<engine::CompoundCollider>().m_mergeFlushBoxes = true;
        }
        for (int x = 0; x < 20; ++x)
        {
            for (int z = 0; z < 20; ++z)
            {
                Box(scene, &floor.GetTransform(), Vector3(x - 9.5f, -0.25f, z - 9.5f), Vector3(1, 0.5f, 1));
            }
        }
        Box(scene, nullptr, Vector3(10.25f, 1, 0), Vector3(0.5f, 2, 20));
        Box(scene, nullptr, Vector3(-10.25f, 1, 0), Vector3(0.5f, 2, 20));
        Box(scene, nullptr, Vector3(0, 1, 10.25f), Vector3(20, 2, 0.5f));
        Box(scene, nullptr, Vector3(0, 1, -10.25f), Vector3(20, 2, 0.5f));
        for (int i = 0; i < 50; ++i)
        {
            const Vector3 place(static_cast<float>(i % 10) * 1.8f - 8.0f, 0.3f,
                                static_cast<float>(i / 10) * 3.0f - 7.0f);
            engine::SceneObject& crate = Box(scene, nullptr, place, Vector3(0.6f));
            crate.AddComponent<engine::Rigidbody>();
            crates.push_back(&crate);
        }
        engine::SceneObject& ball = scene.CreateObject("Player");
        ball.GetTransform().SetPosition(Vector3(0.5f, 0.25f, 0.5f));
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetSleepingAllowed(false);
        body.SetContinuousCollision(true);
        ball.AddComponent<CollisionManager>(&body);
        _listening = CollisionManager::m_onCollisionStay.Subscribe(
            [this](const CollisionManager::ReturnedObject& payload) {
                _heard += static_cast<long long>(payload.m_collision->ContactCount());
            });
    }

    engine::SceneObject& Box(engine::Scene& scene, engine::Transform* parent, const Vector3& position,
                             const Vector3& scale)
    {
        engine::SceneObject& object = scene.CreateObject("Box", parent);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<engine::BoxCollider>();
        return object;
    }

    /// One step under a gravity turned a little further (tilt: 0 keeps it still).
    void Step(float tilt)
    {
        _angle += 0.01f;
        physics.SetGravity(Vector3(std::sin(_angle) * tilt, -9.81f, std::cos(_angle) * tilt));
        physics.OnFixedStep(engine);
    }

    engine::Engine engine;
    engine::PhysicsService& physics;
    std::vector<engine::SceneObject*> crates;

private:
    engine::Subscription _listening;
    long long _heard = 0;
    float _angle = 0.0f;
};

void PhysicsStep(benchmark::State& state, bool compound, float tilt)
{
    World world(compound);
    for (int i = 0; i < 200; ++i)
    {
        world.Step(tilt);
    }
    const long long before = bench::MallocCount();
    long long steps = 0;
    for (auto _ : state)
    {
        world.Step(tilt);
        ++steps;
    }
    state.counters["allocations_per_step"] =
        benchmark::Counter(static_cast<double>(bench::MallocCount() - before) / static_cast<double>(steps));
}

void SeparateBricksTilting(benchmark::State& state)
{
    PhysicsStep(state, false, 1.5f);
}

void CompoundFloorTilting(benchmark::State& state)
{
    PhysicsStep(state, true, 1.5f);
}

// Everything at rest except the never-sleeping ball: the steady contact case.
void CompoundFloorResting(benchmark::State& state)
{
    PhysicsStep(state, true, 0.0f);
}

void Level01Tilting(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    if (game.Start("Level01") == nullptr)
    {
        state.SkipWithError("level 1 did not load");
        return;
    }
    game.Step(2);
    // Outside the game's flow nobody announces the arrival: release the ball by hand.
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    game.Step(60);
    auto& physics = *game.Engine().GetService<engine::PhysicsService>();
    float angle = 0.0f;
    const long long before = bench::MallocCount();
    long long steps = 0;
    for (auto _ : state)
    {
        angle += 0.01f;
        physics.SetGravity(Vector3(std::sin(angle) * 1.5f, -9.81f, std::cos(angle) * 1.5f));
        physics.OnFixedStep(game.Engine());
        ++steps;
    }
    state.counters["allocations_per_step"] =
        benchmark::Counter(static_cast<double>(bench::MallocCount() - before) / static_cast<double>(steps));
}

// Five crates leave every step and the five that left the step before come back (switched off and
// on, as blocks and opponents are); the steady state should allocate nothing but Bullet's own
// broadphase entry for each object joining.
void CratesComingBack(benchmark::State& state)
{
    World world(true);
    constexpr size_t kGroup = 5;
    size_t group = 0;
    const auto step = [&] {
        const size_t groups = world.crates.size() / kGroup;
        for (size_t i = 0; i < kGroup; ++i)
        {
            world.crates[group * kGroup + i]->SetActive(true);
            world.crates[(group + 1) % groups * kGroup + i]->SetActive(false);
        }
        group = (group + 1) % groups;
        world.Step(1.5f);
    };
    for (int i = 0; i < 200; ++i)
    {
        step();
    }
    const long long before = bench::MallocCount();
    const long long newsBefore = bench::NewCount();
    long long steps = 0;
    for (auto _ : state)
    {
        step();
        ++steps;
    }
    state.counters["allocations_per_step"] =
        benchmark::Counter(static_cast<double>(bench::MallocCount() - before) / static_cast<double>(steps));
    state.counters["new_per_step"] =
        benchmark::Counter(static_cast<double>(bench::NewCount() - newsBefore) / static_cast<double>(steps));
}

BENCHMARK(SeparateBricksTilting)->Unit(benchmark::kMicrosecond);
BENCHMARK(CompoundFloorTilting)->Unit(benchmark::kMicrosecond);
BENCHMARK(CompoundFloorResting)->Unit(benchmark::kMicrosecond);
BENCHMARK(Level01Tilting)->Unit(benchmark::kMicrosecond);
BENCHMARK(CratesComingBack)->Unit(benchmark::kMicrosecond);

} // namespace
