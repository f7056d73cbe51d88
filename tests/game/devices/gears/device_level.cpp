/*
 * Builds a fixture level in the headless game, then lets a test drive it. The constructor reads
 * the file, builds and activates the scene, runs one frame and only then turns on the ball's
 * physics. The helpers find objects by path, move the ball and advance time in whole frames. The
 * ball helpers and the character change go through Object(), so a missing player ends the run
 * there.
 */
#include "tests/game/devices/gears/device_level.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/player/falling_reset_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace device_test {

DeviceLevel::DeviceLevel(const std::string& path)
{
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    const Gribo::LevelReadResult read =
        Gribo::ReadLevelFile(std::string(GRIBO_SOURCE_DIR) + "/" + path, registry);
    EXPECT_TRUE(read.m_report.Ok()) << read.m_report.Text();
    // The expectation above does not leave the constructor. Returning here keeps _scene null,
    // which the next Object() call reports.
    if (!read.m_file)
    {
        return;
    }
    _scene = &game.Engine().CreateScene(read.m_file->m_levelData.m_sceneName);
    Gribo::BuildLevelScene(*_scene, *read.m_file, registry);
    game.Engine().SetActiveScene(*_scene);
    game.Step(1);
    Gribo::FallingResetPosition::PhysicsActive(Ball(), true);
}

engine::SceneObject& DeviceLevel::Object(const std::string& path) const
{
    engine::SceneObject* object = _scene != nullptr ? _scene->FindObject(path) : nullptr;
    if (object == nullptr)
    {
        Fail("no object " + path);
    }
    return *object;
}

// Callers return references and have nothing to give back, so this ends the whole test program;
// the failure is recorded first so that its reason is printed.
void DeviceLevel::Fail(const std::string& what)
{
    ADD_FAILURE() << what;
    std::abort();
}

engine::Rigidbody& DeviceLevel::Ball() const
{
    return *Object("Player").GetComponent<engine::Rigidbody>();
}

engine::Vector3 DeviceLevel::BallPosition() const
{
    return Object("Player").GetTransform().Position();
}

// Both velocities are overwritten, so no spin or speed from an earlier throw carries over.
void DeviceLevel::Throw(const engine::Vector3& position, const engine::Vector3& velocity)
{
    Object("Player").GetTransform().SetPosition(position);
    Ball().SetAngularVelocity(engine::Vector3(0.0f));
    Ball().SetVelocity(velocity);
}

void DeviceLevel::SetCharacter(Gribo::PlayerState::State state)
{
    Object("Player").GetComponent<Gribo::PlayerState>()->p_state(state);
}

// Rounds to the nearest frame, so a quotient of 23.999 steps 24 frames, not 23; under half a frame
// steps none.
void DeviceLevel::StepSeconds(double seconds)
{
    game.Step(static_cast<int>(std::lround(seconds / testing_support::HeadlessGame::kFrame)));
}

bool DeviceLevel::StepUntil(const std::function<bool()>& condition, double seconds)
{
    return game.StepUntil(condition,
                          static_cast<int>(std::lround(seconds / testing_support::HeadlessGame::kFrame)));
}

} // namespace device_test
