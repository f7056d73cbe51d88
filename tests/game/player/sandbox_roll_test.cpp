// The whole player in the sandbox: a slope from the keys or the phone's tilt rolls the ball that way.
#include "game/scenes/sandbox_scene.h"

#include "engine/core/scene.h"
#include "tests/game/player/player_world.h"

#include <gtest/gtest.h>

#include <optional>

namespace player_test {
namespace {

using engine::Vector3;

// One run of the player: the input to hold or simulate, and the side of the origin where the ball
// must end.
struct RollCase
{
    const char* name;
    bool mobile;
    // Unset in the keyboard cases, which then leave the sensor setup as it is. When set, the
    // sensors count as present and this becomes the simulated acceleration.
    std::optional<Vector3> reading;
    float horizontal;
    float vertical;
    /// Where the ball must have gone: the sign of each of x and z (0: stays near 0).
    int towardX;
    int towardZ;
};

class SandboxRoll : public ::testing::TestWithParam<RollCase>
{};

TEST_P(SandboxRoll, GoesWhereTheWorldSlopes)
{
    const RollCase& c = GetParam();
    PlayerWorld world;
    // Platform, sensors and held axes are set before the scene is built, so building and the first
    // frame already see the case's values.
    world.platform.SetMobilePlatform(c.mobile);
    if (c.reading)
    {
        world.input.SetSensorsPresent(true, true);
        world.input.SetSimulatedAcceleration(*c.reading);
    }
    world.input.Hold("Horizontal", c.horizontal);
    world.input.Hold("Vertical", c.vertical);
    Gribo::BuildSandbox(world.scene);
    // 200 frames of 1/60 s make about 3.3 seconds of game time, in which a sloped axis must carry
    // the ball more than 1 unit out.
    for (int frame = 0; frame < 200; ++frame)
    {
        world.engine.Frame(1.0 / 60.0);
    }
    engine::SceneObject* ball = world.scene.FindObject("Player");
    ASSERT_NE(ball, nullptr);
    const Vector3 at = ball->GetTransform().Position();
    const auto check = [](float value, int toward) {
        // The bounds leave a gap on purpose: with toward = 1 a value of 1.5 passes and 0.9 fails,
        // and with toward = 0 a value of 0.01 passes and 0.9 fails as well.
        return toward > 0 ? value > 1.0f : toward < 0 ? value < -1.0f : std::fabs(value) < 0.05f;
    };
    EXPECT_TRUE(check(at.x, c.towardX)) << at.x;
    EXPECT_TRUE(check(at.z, c.towardZ)) << at.z;
    EXPECT_NEAR(at.y, 0.25f, 0.01f) << "it rolls on the bricks";
}

// The phone readings are about one unit long: (0.5, 0, -0.87) has length 1.003 and stands for a
// tilt of about 30 degrees.
const RollCase kRolls[] = {
    {"RightArrow", false, std::nullopt, 1, 0, 1, 0},
    {"LeftAndUpArrows", false, std::nullopt, -1, 1, -1, 1},
    {"RightEdgeDown", true, Vector3(0.5f, 0, -0.87f), 0, 0, 1, 0},
    {"TopEdgeDown", true, Vector3(0, 0.5f, -0.87f), 0, 0, 0, 1},
    {"FlatPhone", true, Vector3(0, 0, -1), 0, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxRoll, ::testing::ValuesIn(kRolls),
                         [](const ::testing::TestParamInfo<RollCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace player_test
