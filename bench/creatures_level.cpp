// Levels crowded with creatures, headless: 10 flies, 8 gear bumpers (4 in a group) and 6 released
// opponents around a ball kept rolling in circles, then the same with 6 drones flying to and fro
// between their stations, as logic, physics and animation, no drawing. Reports the time per frame,
// how many times faster than real time one core plays it and the heap allocations per frame in
// steady state: by operator new, and by malloc for every allocation, the physics library's included.
#include "bench/support/steady_frames.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/devices/drones/drone.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/player/falling_reset_position.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The object ids of the devices crowd's first station and how many drones it has.
constexpr int kFirstStation = 29;
constexpr int kDrones = 6;

// Plays the level file, the ball steered round; everyFrame runs before each frame.
void CrowdFrame(benchmark::State& state, const char* file, const char* label,
                const std::function<void(engine::Scene&)>& everyFrame)
{
    testing_support::HeadlessGame game;
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    const Gribo::LevelReadResult read =
        Gribo::ReadLevelFile(std::string(GRIBO_SOURCE_DIR) + "/tests/game/devices/" + file, registry);
    if (!read.m_report.Ok())
    {
        state.SkipWithError(read.m_report.Text().c_str());
        return;
    }
    engine::Scene& scene = game.Engine().CreateScene("Crowd bench");
    Gribo::BuildLevelScene(scene, *read.m_file, registry);
    game.Engine().SetActiveScene(scene);
    game.Step(1);
    engine::SceneObject& player = *scene.FindObject("Player");
    auto& ball = *player.GetComponent<engine::Rigidbody>();
    Gribo::FallingResetPosition::PhysicsActive(ball, true);
    // Into the release volume, then round and round among the creatures.
    player.GetTransform().SetPosition(engine::Vector3(0.0f, 0.27f, -6.5f));
    game.Step(240);
    int frame = 0;
    const auto steer = [&] {
        const float a = static_cast<float>(++frame) * 0.01f;
        ball.SetVelocity(engine::Vector3(std::cos(a) * 2.0f, ball.Velocity().y, std::sin(a) * 2.0f));
        everyFrame(scene);
    };
    bench::RunSteadyFrames(state, [&] {
        steer();
        game.Step(1);
    });
    state.SetLabel(label);
}

void CreaturesCrowdFrame(benchmark::State& state)
{
    CrowdFrame(state, "opponents/crowd.tmj", "10 flies, 8 gear bumpers, 6 opponents", [](engine::Scene&) {});
}
BENCHMARK(CreaturesCrowdFrame)->Unit(benchmark::kMicrosecond);

// Six drones, each between a station of the first row and the one below it: a drone waiting on
// either is sent to the other, as its push button would.
void DevicesCrowdFrame(benchmark::State& state)
{
    std::vector<std::pair<engine::Transform*, engine::Transform*>> routes;
    bool found = false;
    CrowdFrame(
        state, "drones/devices_crowd.tmj", "6 drones, 10 flies, 8 gear bumpers, 6 opponents",
        [&](engine::Scene& scene) {
            if (!found)
            {
                found = true;
                for (int first = kFirstStation; first < kFirstStation + 3 * kDrones; first += 3)
                {
                    routes.emplace_back(
                        &scene.FindObject("DroneStation " + std::to_string(first))->GetTransform(),
                        &scene.FindObject("DroneStation " + std::to_string(first + 1))->GetTransform());
                }
            }
            for (const auto& [up, down] : routes)
            {
                Gribo::Drone::m_onButtonPressedMOVE.Raise(down, up);
                Gribo::Drone::m_onButtonPressedMOVE.Raise(up, down);
            }
        });
}
BENCHMARK(DevicesCrowdFrame)->Unit(benchmark::kMicrosecond);

} // namespace
