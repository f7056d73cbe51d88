// The world gravity that Gravityer sets from the phone's tilt (both mappings) or the computer's
// axes, and the limit of the tilt vector.
#include "game/player/gravityer.h"

#include "tests/game/player/player_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace player_test {
namespace {

using engine::Vector3;
using Gribo::Gravityer;

// A phone with its right (or top) edge 30 degrees down reads (0.5, 0, -0.87) rounded; the expected
// gravities are those of the exact attitude (cos 30 = 0.8660).
const float kCos30 = std::sqrt(3.0f) / 2.0f;

// Call it after the platform and the inputs are set: a Gravityer keeps the platform it finds when
// it is created, so a later SetMobilePlatform would not reach it. One frame of 1/60 s is enough
// for the component to write the physics gravity that is returned.
Vector3 GravityAfterOneFrame(PlayerWorld& world, const Gravityer::Settings& settings)
{
    world.scene.CreateObject("Gravityer").AddComponent<Gravityer>(settings);
    world.engine.Frame(1.0 / 60.0);
    return world.physics.Gravity();
}

struct TiltCase
{
    // Becomes the last part of the test's name, so it must be unique in its table and hold just
    // letters, digits or underscores.
    const char* name;
    // The accelerometer's reading in g, in the phone's own axes; lying flat it is (0, 0, -1).
    Vector3 reading;
    Gravityer::FunctionType mapping;
    // World gravity with y up. The phone's x goes to world x, its y to world z and its z to world
    // y, so a top edge tilted down gives a positive z.
    Vector3 gravity;
};

class TiltTable : public ::testing::TestWithParam<TiltCase>
{};

TEST_P(TiltTable, GivesTheGravityOfEachPhoneAttitude)
{
    const TiltCase& c = GetParam();
    PlayerWorld world;
    world.platform.SetMobilePlatform(true);
    world.input.SetSensorsPresent(true, true);
    world.input.SetSimulatedAcceleration(c.reading);
    Gravityer::Settings settings;
    settings.m_functionType = c.mapping;
    const Vector3 gravity = GravityAfterOneFrame(world, settings);
    // The table's values are rounded to two decimals, hence the tolerance of 0.01.
    EXPECT_NEAR(gravity.x, c.gravity.x, 0.01f);
    EXPECT_NEAR(gravity.y, c.gravity.y, 0.01f);
    EXPECT_NEAR(gravity.z, c.gravity.z, 0.01f);
}

// The vertical part is taken as -1 whatever the reading's z, then the vector is brought to length
// 1 and scaled by 9.81. With the right edge down, (0.5, -1, 0) has length 1.118, which gives
// (4.39, -8.77, 0). Upright, (0, -1, -1) gives -6.94 on both axes.
constexpr auto kConstant = Gravityer::FunctionType::YConstant;
constexpr auto kRelative = Gravityer::FunctionType::YRelativeToTerminal;
const TiltCase kTilts[] = {
    {"FlatConstant", Vector3(0, 0, -1), kConstant, Vector3(0, -9.81f, 0)},
    {"FlatRelative", Vector3(0, 0, -1), kRelative, Vector3(0, -9.81f, 0)},
    {"RightEdgeDownConstant", Vector3(0.5f, 0, -kCos30), kConstant, Vector3(4.39f, -8.77f, 0)},
    {"RightEdgeDownRelative", Vector3(0.5f, 0, -kCos30), kRelative, Vector3(4.91f, -8.50f, 0)},
    {"TopEdgeDownConstant", Vector3(0, 0.5f, -kCos30), kConstant, Vector3(0, -8.77f, 4.39f)},
    {"TopEdgeDownRelative", Vector3(0, 0.5f, -kCos30), kRelative, Vector3(0, -8.50f, 4.91f)},
    {"UprightConstant", Vector3(0, -1, 0), kConstant, Vector3(0, -6.94f, -6.94f)},
    {"UprightRelative", Vector3(0, -1, 0), kRelative, Vector3(0, 0, -9.81f)},
    {"FallingConstant", Vector3(0, 0, -0.5f), kConstant, Vector3(0, -9.81f, 0)},
    {"FallingRelative", Vector3(0, 0, -0.5f), kRelative, Vector3(0, -4.91f, 0)},
    // A shaken phone reading more than 1 g is cut back to 9.81.
    {"ShakenRelative", Vector3(0, 0, -2), kRelative, Vector3(0, -9.81f, 0)},
};
INSTANTIATE_TEST_SUITE_P(Gravityer, TiltTable, ::testing::ValuesIn(kTilts),
                         [](const ::testing::TestParamInfo<TiltCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(Gravityer, TheFlatPhoneIsExactlyDownward)
{
    PlayerWorld world;
    world.platform.SetMobilePlatform(true);
    world.input.SetSensorsPresent(true, true);
    world.input.SetSimulatedAcceleration(Vector3(0, 0, -1));
    // Compared with no tolerance, unlike the table: even a tiny sideways part in x or z would fail
    // here. The settings are the defaults, so this also covers the mapping and limit that a
    // Gravityer has when nothing is set.
    EXPECT_EQ(GravityAfterOneFrame(world, Gravityer::Settings{}), Vector3(0, -9.81f, 0));
}

struct AxesCase
{
    const char* name;
    // Axis deflection from -1 to 1; horizontal slopes the world along x, vertical along z.
    float horizontal;
    float vertical;
    bool fire;
    Vector3 gravity;
};

class ComputerAxes : public ::testing::TestWithParam<AxesCase>
{};

TEST_P(ComputerAxes, SlopeTheWorldOrTurnItUpsideDown)
{
    const AxesCase& c = GetParam();
    // The platform is left as PlayerWorld creates it, which Gravityer takes for a computer, so the
    // axes are read and no sensor is needed.
    PlayerWorld world;
    world.input.Hold("Horizontal", c.horizontal);
    world.input.Hold("Vertical", c.vertical);
    world.input.Hold("Fire1", c.fire ? 1.0f : 0.0f);
    const Vector3 gravity = GravityAfterOneFrame(world, Gravityer::Settings{});
    EXPECT_NEAR(gravity.x, c.gravity.x, 1e-3f);
    EXPECT_NEAR(gravity.y, c.gravity.y, 1e-3f);
    EXPECT_NEAR(gravity.z, c.gravity.z, 1e-3f);
}

// Full deflection: (1, 9.81) normalised, about 5.8 degrees of slope.
const float kSide = 9.81f / std::sqrt(1.0f + 9.81f * 9.81f);
// With full deflection the vector (1, -9.81) has length 9.861. Scaled back to 9.81 it is about
// (0.995, -9.759), so the slope changes the direction of gravity and not its strength.
const float kDown = -9.81f * 9.81f / std::sqrt(1.0f + 9.81f * 9.81f);
// The rows move one input at a time. Fire with centred axes turns the sign of y and keeps the
// strength at 9.81.
const AxesCase kAxes[] = {
    {"Still", 0, 0, false, Vector3(0, -9.81f, 0)},
    {"FireTurnsGravityUp", 0, 0, true, Vector3(0, 9.81f, 0)},
    {"RightRollsRight", 1, 0, false, Vector3(kSide, kDown, 0)},
    {"LeftRollsLeft", -1, 0, false, Vector3(-kSide, kDown, 0)},
    {"UpRollsForward", 0, 1, false, Vector3(0, kDown, kSide)},
};
INSTANTIATE_TEST_SUITE_P(Gravityer, ComputerAxes, ::testing::ValuesIn(kAxes),
                         [](const ::testing::TestParamInfo<AxesCase>& test) {
                             return std::string(test.param.name);
                         });

struct LimitCase
{
    const char* name;
    Vector3 reading;
    Vector3 gravity;
};

class TiltLimit : public ::testing::TestWithParam<LimitCase>
{};

TEST_P(TiltLimit, CutsVectorsWhoseSquaredLengthPassesTheLimit)
{
    PlayerWorld world;
    world.platform.SetMobilePlatform(true);
    world.input.SetSensorsPresent(true, true);
    world.input.SetSimulatedAcceleration(GetParam().reading);
    Gravityer::Settings settings;
    // With the relative mapping the tilt vector has the same length as the reading, so the squared
    // lengths in the table can be worked out from the readings alone. The constant mapping would
    // put -1 in y and pass the limit of 0.5 in every row.
    settings.m_functionType = kRelative;
    settings.m_accelerationLimit = 0.5f;
    const Vector3 gravity = GravityAfterOneFrame(world, settings);
    EXPECT_NEAR(gravity.x, GetParam().gravity.x, 1e-3f);
    EXPECT_NEAR(gravity.y, GetParam().gravity.y, 1e-3f);
    EXPECT_NEAR(gravity.z, GetParam().gravity.z, 1e-3f);
}

// Kept vectors are just multiplied by 9.81: (0.3, -0.5) gives (2.943, -4.905) and 0.7 gives 6.867.
const LimitCase kLimits[] = {
    // Squared length 1 > 0.5: cut to length 0.5, half of 9.81.
    {"FlatIsHalved", Vector3(0, 0, -1), Vector3(0, -4.905f, 0)},
    // Squared length 0.34 <= 0.5: used as it is.
    {"ShortIsKept", Vector3(0.3f, 0, -0.5f), Vector3(2.943f, -4.905f, 0)},
    // Squared length 0.49 (length 0.7, above 0.5) is still kept: the test is on the square.
    {"SquareDecides", Vector3(0, 0, -0.7f), Vector3(0, -6.867f, 0)},
};
INSTANTIATE_TEST_SUITE_P(Gravityer, TiltLimit, ::testing::ValuesIn(kLimits),
                         [](const ::testing::TestParamInfo<LimitCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(Gravityer, ReadsTheRawInputOfItsPlatform)
{
    PlayerWorld world;
    world.input.Hold("Horizontal", 0.25f);
    // Sensors and axes both carry values, so each component has a wrong source that it could read
    // by mistake.
    world.input.SetSensorsPresent(true, true);
    world.input.SetSimulatedAcceleration(Vector3(0.1f, 0.2f, -0.9f));
    auto& pc = world.scene.CreateObject("PC").AddComponent<Gravityer>(Gravityer::Settings{});
    // Switched between the two creations: the first component stays a PC one and the second
    // becomes a Mobile one, though both run in the same frame afterwards.
    world.platform.SetMobilePlatform(true);
    auto& phone = world.scene.CreateObject("Phone").AddComponent<Gravityer>(Gravityer::Settings{});
    world.engine.Frame(1.0 / 60.0);
    EXPECT_EQ(pc.p_platforms(), Gravityer::Platforms::PC);
    // The raw input is kept before any mapping: horizontal in x, the untouched vertical axis as 0
    // in y, and nothing in z.
    EXPECT_EQ(pc.p_inputAcceleration(), Vector3(0.25f, 0, 0));
    EXPECT_EQ(phone.p_platforms(), Gravityer::Platforms::Mobile);
    // Still in the phone's axes, with z not yet turned into world y.
    EXPECT_EQ(phone.p_inputAcceleration(), Vector3(0.1f, 0.2f, -0.9f));
}

} // namespace
} // namespace player_test
