/*
 * Checks the damped spring that moves a value towards a target over several frames, for scalars,
 * angles and vectors. The velocity is the spring's memory: the caller owns it, passes it by
 * reference, and must hand the updated value to the next call. The tables therefore check both the
 * new value and the new velocity after a single step. One further test runs several frames in a
 * row, with a pause in the middle, to show that the carried state stays usable.
 */
#include "engine/math/smooth_damp.h"

#include "tests/engine/math/table_case.h"

#include <cmath>

namespace {

using engine::kNoSpeedLimit;
using engine::Vector3;

// One step of the spring: the fields up to deltaTime are the input, and the two expected fields
// are the state after the call.
struct DampCase
{
    bool angle; // SmoothDampAngle instead of SmoothDamp
    float current;
    float target;
    float velocity;
    float smoothTime;
    // Limits the remaining distance to maxSpeed * smoothTime before the step. With 2 and 1 a
    // distance of 10 counts as 2, so that row moves a fifth as far as the unlimited one.
    float maxSpeed;
    float deltaTime;
    float expectedValue;
    float expectedVelocity;
    const char* reason;
};

void PrintTo(const DampCase& c, std::ostream* os)
{
    *os << c.reason;
}

// The first row can be reworked by hand. With omega = 2 / 1 and x = 2 * 0.02 = 0.04, the decay is
// 1 / (1 + x + 0.48x^2 + 0.235x^3) = 0.960815. The offset -10 becomes (-10 - 0.4) * 0.960815 =
// -9.992476, so the value is 0.0075236, and the velocity is 0.8 * 0.960815 = 0.768652. From 350 to
// 10 the distance is 20, so value change and velocity are twice those.
const DampCase kDampCases[] = {
    {false, 0, 10, 0, 1, kNoSpeedLimit, 0.02f, 0.0075236f, 0.768652f, "omega 2, x 0.04: keeps 0.99925 of 10"},
    {false, 0, 10, 0, 1, 2, 0.02f, 0.0015047f, 0.153730f, "max speed 2 limits the change to 2"},
    {false, 10, -10, 0, 1, kNoSpeedLimit, 0.02f, 9.984953f, -1.537304f, "downwards mirrors upwards"},
    {false, 2, 10, 3, 0.5f, kNoSpeedLimit, 0.05f, 2.260949f, 7.206735f, "incoming velocity carries over"},
    {false, 0, 10, 0, 0, kNoSpeedLimit, 0.02f, 9.999735f, 5.291985f, "smooth time 0 is raised to 0.0001"},
    {false, 9.99f, 10, 5, 1, kNoSpeedLimit, 0.02f, 10, 0, "an overshoot snaps to the target and stops"},
    {false, 10, 10, 1, 1, kNoSpeedLimit, 0.02f, 10.019224f, 0.922382f,
     "at the target a moving spring carries on past it (the guard only fires on the way in)"},
    {false, 10, 10, 0, 1, kNoSpeedLimit, 0.02f, 10, 0, "resting at the target stays"},
    {false, 10, 10, 0.5f, 1, kNoSpeedLimit, 0, 10, 0.5f, "paused at the target: unchanged, not 0/0 = NaN"},
    {false, 0, 10, 2, 1, kNoSpeedLimit, 0, 0, 2, "paused on the way: unchanged"},
    {true, 350, 10, 0, 1, kNoSpeedLimit, 0.02f, 350.015047f, 1.537304f,
     "angles take the short way up past 360"},
    {true, 10, 350, 0, 1, kNoSpeedLimit, 0.02f, 9.984953f, -1.537304f,
     "angles take the short way down past 0"},
    {true, 0, 0, 0, 1, kNoSpeedLimit, 0, 0, 0, "paused angle at its target stays finite"},
};

class SmoothDampTableTest : public testing::TestWithParam<DampCase>
{};

TEST_P(SmoothDampTableTest, MatchesTheWorkedValue)
{
    const DampCase& c = GetParam();
    // The call overwrites the velocity, and the row is const, so the test works on a copy.
    float velocity = c.velocity;
    const float value =
        c.angle
            ? engine::SmoothDampAngle(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime)
            : engine::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
    EXPECT_NEAR(value, c.expectedValue, 1e-4f) << c.reason;
    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-4f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, SmoothDampTableTest, testing::ValuesIn(kDampCases));

TEST(SmoothDampTest, PausedFramesLeaveTheSpringUsable)
{
    // A fly smoothing towards where it already is, through a pause and out of it.
    float velocity = 0.0f;
    float value = 4.0f;
    // Two paused frames follow one another so that the second starts from whatever state the first
    // left behind.
    for (const float deltaTime : {0.02f, 0.0f, 0.0f, 0.02f})
    {
        value = engine::SmoothDamp(value, 4.0f, velocity, 0.3f, kNoSpeedLimit, deltaTime);
        // A NaN would carry over into the following frames, so the assertion stops at the first
        // bad one and names its time step.
        ASSERT_TRUE(std::isfinite(value) && std::isfinite(velocity)) << "dt " << deltaTime;
    }
    value = engine::SmoothDamp(value, 5.0f, velocity, 0.3f, kNoSpeedLimit, 0.02f);
    // This fails for a spring that no longer moves and also for a NaN, since NaN > 4 is false.
    EXPECT_GT(value, 4.0f);
}

struct VectorDampCase
{
    Vector3 current;
    Vector3 target;
    Vector3 velocity;
    float maxSpeed;
    float deltaTime;
    Vector3 expectedValue;
    Vector3 expectedVelocity;
    const char* reason;
};

void PrintTo(const VectorDampCase& c, std::ostream* os)
{
    *os << c.reason;
}

// Smooth time 1 throughout.
const VectorDampCase kVectorDampCases[] = {
    {{0, 0, 0}, {10, 0, 0}, {}, kNoSpeedLimit, 0.02f, {0.0075236f, 0, 0}, {0.768652f, 0, 0}, "as the scalar"},
    {{0, 0, 0},
     {6, 8, 0},
     {},
     5,
     0.02f,
     {0.0022571f, 0.0030094f, 0},
     {0.230596f, 0.307461f, 0},
     "max speed 5 limits the length of the change (10) to 5, keeping its direction"},
    {{9.99f, 0, 0},
     {10, 0, 0},
     {5, 0, 0},
     kNoSpeedLimit,
     0.02f,
     {10, 0, 0},
     {0, 0, 0},
     "an overshoot snaps to the target and stops"},
    {{1, 2, 3},
     {1, 2, 3},
     {0.5f, 0, 0},
     kNoSpeedLimit,
     0,
     {1, 2, 3},
     {0.5f, 0, 0},
     "paused at the target: unchanged and finite"},
};

class VectorSmoothDampTableTest : public testing::TestWithParam<VectorDampCase>
{};

TEST_P(VectorSmoothDampTableTest, MatchesTheWorkedValue)
{
    const VectorDampCase& c = GetParam();
    Vector3 velocity = c.velocity;
    // With smooth time 1 the speed limit equals the longest distance allowed. In the (6, 8, 0) row
    // the length 10 is cut to 5, giving (3, 4, 0), and 3 * 0.00075236 = 0.0022571. Limiting the
    // axes separately would give (5, 5, 0) and change the direction.
    const Vector3 value = engine::SmoothDamp(c.current, c.target, velocity, 1.0f, c.maxSpeed, c.deltaTime);
    math_test::ExpectNear(value, c.expectedValue, 1e-5f, c.reason);
    math_test::ExpectNear(velocity, c.expectedVelocity, 1e-5f, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Table, VectorSmoothDampTableTest, testing::ValuesIn(kVectorDampCases));

} // namespace
