// A level crowded with vanishing floors and breakables, headless: 100 shrinking blocks, a snake of 40
// blocks and 20 breakable walls, with a ball kept rolling in circles over the blocks (they shrink,
// it falls, it comes back), as logic, physics and animation, no drawing.
// Reports how many times faster than real time one core plays it and the heap allocations per
// frame in steady state: by operator new, and by malloc for every allocation, Bullet's included.
#include "bench/support/steady_frames.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/player/falling_reset_position.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BlocksCrowdFrame(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    const Gribo::LevelReadResult read = Gribo::ReadLevelFile(
        std::string(GRIBO_SOURCE_DIR) + "/tests/game/devices/blocks/crowd.tmj", registry);
    if (!read.m_report.Ok())
    {
        state.SkipWithError(read.m_report.Text().c_str());
        return;
    }
    engine::Scene& scene = game.Engine().CreateScene("Blocks crowd bench");
    Gribo::BuildLevelScene(scene, *read.m_file, registry);
    game.Engine().SetActiveScene(scene);
    game.Step(1);
    engine::SceneObject& player = *scene.FindObject("Player");
    auto& ball = *player.GetComponent<engine::Rigidbody>();
    Gribo::FallingResetPosition::PhysicsActive(ball, true);
    // Over the blocks first: they shrink under the ball, it falls, and comes back among the walls.
    player.GetTransform().SetPosition(engine::Vector3(-6.0f, 0.27f, 6.0f));
    game.Step(240);
    int frame = 0;
    const auto steer = [&] {
        const float a = static_cast<float>(++frame) * 0.01f;
        ball.SetVelocity(engine::Vector3(std::cos(a) * 2.5f, ball.Velocity().y, std::sin(a) * 2.5f));
    };
    bench::RunSteadyFrames(state, [&] {
        steer();
        game.Step(1);
    });
    state.SetLabel("100 shrinking blocks, a 40-block snake, 20 breakable walls");
}
BENCHMARK(BlocksCrowdFrame)->Unit(benchmark::kMicrosecond);

} // namespace
