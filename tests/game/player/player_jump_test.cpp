// The hop: pushed by the clamped gyroscope push only while the ground ray meets a brick.
#include "game/player/player_jump.h"

#include "tests/game/player/player_world.h"

#include <gtest/gtest.h>

namespace player_test {
namespace {

using engine::Vector3;
using Gribo::PlayerJump;

// Any layer would do as long as it differs from kDefaultLayer; otherwise the last case would count
// as ground.
constexpr int kBricks = 8;

struct HopCase
{
    const char* name;
    /// Height of the ball's centre above the brick's top.
    float height;
    int brickLayer;
    Vector3 userAcceleration;
    // The expected strength, checked both as the value the component reports and as the upward
    // speed of the body.
    float magnitude;
};

class Hop : public ::testing::TestWithParam<HopCase>
{};

TEST_P(Hop, PushesWithTheClampedGyroscopeOnlyOnTheGround)
{
    const HopCase& c = GetParam();
    PlayerWorld world;
    world.input.SetSensorsPresent(true, true);
    world.input.SetGyroEnabled(true);
    world.input.SetSimulatedUserAcceleration(c.userAcceleration);
    // The brick is 0.5 high with its centre at -0.25, so its top is at y = 0 and the case's height
    // is directly the ball's y.
    world.Box("Brick", Vector3(0, -0.25f, 0), Vector3(1, 0.5f, 1)).SetLayer(c.brickLayer);
    engine::SceneObject& ball = world.Ball("Player", Vector3(0, c.height, 0));
    engine::Rigidbody& body = physics_test::PhysicsScene::Body(ball);
    // Without gravity the ball hangs at its height, and its speed after the step comes from the
    // hop alone.
    world.physics.SetGravity(Vector3(0.0f));

    PlayerJump::Settings settings;
    settings.m_tr = &ball.GetTransform();
    settings.m_rb = &body;
    settings.m_bricksLayerMask = engine::LayerMask::Of(kBricks);
    // Measured from the ball's centre: at height 0.25 the ray passes the brick's top by 0.1, at
    // height 1.0 it ends 0.65 above it.
    settings.m_rayLength = 0.35f;
    settings.m_magnitudeClampedMax = 1.5f;
    // A velocity change does not depend on mass, so the speed gained equals the push.
    settings.m_forceMode = engine::ForceMode::VelocityChange;
    auto& jump = ball.AddComponent<PlayerJump>(settings);
    // A single step, because a ball still near the brick would be pushed again at the next one.
    world.Steps(1);

    EXPECT_FLOAT_EQ(jump.p_inputGyroAccelerationMagnitude(), c.magnitude);
    EXPECT_NEAR(body.Velocity().y, c.magnitude, 1e-4f);
}

// The strength is the length of the reading: (0.6, 0, 0.8) gives 1.0, below the limit of 1.5, and
// 3 is cut to 1.5. Neither reading has a y part, yet the push goes up.
const HopCase kHops[] = {
    {"StrongPushIsClamped", 0.25f, kBricks, Vector3(0, 0, 3), 1.5f},
    {"WeakPushAsItIs", 0.25f, kBricks, Vector3(0.6f, 0, 0.8f), 1.0f},
    {"StillPhonePushesNothing", 0.25f, kBricks, Vector3(0.0f), 0.0f},
    {"AirborneIsNeverPushed", 1.0f, kBricks, Vector3(0, 0, 3), 0.0f},
    {"GroundOffTheBrickLayers", 0.25f, engine::kDefaultLayer, Vector3(0, 0, 3), 0.0f},
};
INSTANTIATE_TEST_SUITE_P(PlayerJump, Hop, ::testing::ValuesIn(kHops),
                         [](const ::testing::TestParamInfo<HopCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace player_test
