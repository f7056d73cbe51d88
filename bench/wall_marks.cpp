// The ball rolling back and forth along a wall with the level's feel behaviours on it: wall marks
// from the pool, the rolling loop, knocks and side-hit dust. Counts heap allocations per frame: in
// steady state the marks come from the pool's advance copies and nothing allocates. The same world
// without the marks' placer runs beside it for comparison.
#include "bench/support/allocation_count.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/feel/particles_quad.h"
#include "game/feel/particles_quad_manager.h"
#include "game/feel/rolling.h"
#include "game/feel/super_object_pool.h"
#include "game/player/collision_manager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>

namespace {

using engine::Vector3;

// Given to both the floor and the wall, and selected by the mark placer's mask.
constexpr int kWallsLayer = 8;
constexpr int kAdvanceCopies = 24;

// Holds the engine and a small scene: floor, wall, ball and mark pool. The engine member must stay
// declared before physics and scene, because both references are initialised from it and live
// inside it.
class WallWorld
{
public:
    // With marks false, only the ParticlesQuadManager is left out; the pool and the rolling
    // behaviour stay, so the two benchmarks differ by that one component.
    explicit WallWorld(bool marks)
        : physics(engine.AddService(std::make_unique<engine::PhysicsService>(), 30)),
          scene(engine.CreateScene("Bench"))
    {
        engine.SetActiveScene(scene);
        // The floor's top is at -0.5 + 0.5 = 0, and the wall below spans x from 0 to 1, so its
        // near face is the plane x = 0.
        Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 40.0f)).SetLayer(kWallsLayer);
        Box("Wall", Vector3(0.5f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 40.0f)).SetLayer(kWallsLayer);

        engine::SceneObject& poolObject = scene.CreateObject("SuperObjectPool");
        // Parent for the pool's copies, whose children PoolCopies and ActiveMarks count. The
        // template mark is its sibling, so it never enters those counts.
        _marks = &scene.CreateObject("WallMarks", &poolObject.GetTransform());
        engine::SceneObject& mark = scene.CreateObject("WallMark", &poolObject.GetTransform());
        mark.AddComponent<engine::MeshRenderer>().SetMesh(engine::MakeQuad(0.16f, 0.16f));
        Gribo::ParticlesQuad::Settings quad;
        quad.m_tr = mark.GetTransform();
        quad.m_go = mark;
        quad.m_speed = 0.8f;
        quad.m_scaleEnd = Vector3(0.05f, 0.05f, 1.0f);
        mark.AddComponent<Gribo::ParticlesQuad>(quad);
        // The template is switched off before the pool receives it, so it doesn't act as a mark
        // itself.
        mark.SetActive(false);
        poolObject.AddComponent<Gribo::SuperObjectPool>(std::vector<Gribo::SOPObject>{Gribo::SOPObject(
            Gribo::SOPEnum::names::WallsParticles, mark, _marks->GetTransform(), kAdvanceCopies)});

        engine::SceneObject& ball = scene.CreateObject("Player");
        // With a radius of 0.25, the ball touches both the floor at y = 0 and the wall at x = 0
        // from the start.
        ball.GetTransform().SetPosition(Vector3(-0.25f, 0.25f, 0.0f));
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        // The ball slows down at each turning point; without this it could fall asleep there and
        // stop exercising the contacts.
        body.SetSleepingAllowed(false);
        body.SetContinuousCollision(true);
        body.SetMaxAngularVelocity(20.0f);
        // Takes the body's address, so the Rigidbody has to be added first.
        ball.AddComponent<Gribo::CollisionManager>(&body);
        Gribo::Rolling::Settings rolling;
        rolling.m_rb = body;
        rolling.m_velocityMagnitudeMax = 5.0f;
        ball.AddComponent<Gribo::Rolling>(rolling);
        if (marks)
        {
            Gribo::ParticlesQuadManager::Settings placer;
            placer.m_wallsLayer = engine::LayerMask::Of(kWallsLayer);
            placer.m_counterWallCollisionLimit = 0.08f;
            ball.AddComponent<Gribo::ParticlesQuadManager>(placer);
        }
    }

    engine::SceneObject& Box(const char* name, const Vector3& position, const Vector3& scale)
    {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<engine::BoxCollider>();
        return object;
    }

    /// One frame of one physics step, under a gravity that presses the ball against the wall and
    /// sends it back and forth along it.
    void Frame()
    {
        // The push along z follows a cosine between -3 and 3. At 0.02 radians a frame, one full
        // swing takes about 314 frames, or 6.3 simulated seconds, while the constant 4 along x
        // holds the ball against the wall.
        _angle += 0.02f;
        physics.SetGravity(Vector3(4.0f, -9.81f, 3.0f * std::cos(_angle)));
        engine.Frame(0.02);
    }

    size_t PoolCopies() const { return _marks->GetTransform().ChildCount(); }
    // Counts the copies now switched on; the inactive ones under the same parent are left out.
    int ActiveMarks() const
    {
        int active = 0;
        for (engine::Transform* child : _marks->GetTransform().Children())
        {
            active += child->GetObject().ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    engine::Engine engine;
    engine::PhysicsService& physics;
    engine::Scene& scene;

private:
    engine::SceneObject* _marks = nullptr;
    float _angle = 0.0f;
};

void RollAlongTheWall(benchmark::State& state, bool marks)
{
    WallWorld world(marks);
    // 300 frames are 6 simulated seconds, nearly one full swing, so the ball has rolled both ways
    // before counting starts.
    for (int i = 0; i < 300; ++i)
    {
        world.Frame();
    }
    const long long before = bench::MallocCount();
    long long frames = 0;
    long long marksShown = 0;
    for (auto _ : state)
    {
        world.Frame();
        ++frames;
        // The pause stops the clock but not the allocation counter, so ActiveMarks must not
        // allocate if the figure is to describe the frame alone.
        state.PauseTiming();
        marksShown += world.ActiveMarks();
        state.ResumeTiming();
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::MallocCount() - before) / static_cast<double>(frames));
    // Average over the measured frames: 5000 marks seen in 500 frames give 10.
    state.counters["marks_on_wall"] =
        benchmark::Counter(static_cast<double>(marksShown) / static_cast<double>(frames));
    // Read once at the end, to be compared with the 24 advance copies asked for; a higher number
    // means the pool had to grow.
    state.counters["pool_copies"] = benchmark::Counter(static_cast<double>(world.PoolCopies()));
}

void WithWallMarks(benchmark::State& state)
{
    RollAlongTheWall(state, true);
}

void WithoutWallMarks(benchmark::State& state)
{
    RollAlongTheWall(state, false);
}

BENCHMARK(WithWallMarks)->Unit(benchmark::kMicrosecond);
BENCHMARK(WithoutWallMarks)->Unit(benchmark::kMicrosecond);

} // namespace
