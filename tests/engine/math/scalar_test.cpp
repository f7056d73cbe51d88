/*
 * Checks clamping, blending, repeating, stepping, rounding and approximate comparison of plain
 * numbers. The rows call the engine functions as the tables are initialised, and the tests compare
 * the stored results afterwards. Numeric rows carry their own tolerance: 1e-5 by default, and 0
 * where the result must be exact. Approximately returns a bool, so it has a table of its own.
 */
#include "engine/math/scalar.h"

#include "tests/engine/math/table_case.h"

#include <cmath>
#include <limits>

namespace {

using math_test::PredicateCase;
using math_test::ValueCase;
using namespace engine;

// Integer results are cast because a braced initialiser does not allow a run-time int to narrow to
// the float field. In the saturation row the literal 2147483647.0f and the cast of the largest int
// both round to 2147483648, so they match with tolerance 0. A tolerance of 0 still accepts -0 for
// 0, so the sign of a zero result is not checked.
const ValueCase kScalarCases[] = {
    {Clamp(-1.0f, 0.0f, 3.0f), 0.0f, "below the range gives the lower bound"},
    {Clamp(2.0f, 3.0f, 1.0f), 3.0f, "inverted bounds: the lower bound is tested first"},
    {static_cast<float>(Clamp(7, 0, 5)), 5.0f, "integer clamp"},
    {Lerp(0.0f, 10.0f, 1.5f), 10.0f, "t is clamped to 1"},
    {LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f, "unclamped t extrapolates"},
    {InverseLerp(10.0f, 0.0f, 2.5f), 0.75f, "reversed range: (2.5 - 10) / (0 - 10)"},
    {InverseLerp(2.0f, 2.0f, 5.0f), 0.0f, "empty range gives 0, not a division by zero"},
    {SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f, "10 * (-2/64 + 3/16)"},
    {SmoothStep(0.0f, 10.0f, 2.0f), 10.0f, "t is clamped to 1"},
    {Repeat(-1.0f, 3.0f), 2.0f, "negatives wrap up: -1 - floor(-1/3) * 3"},
    {Repeat(-3.0f, 3.0f), 0.0f, "a whole negative period is 0"},
    {Repeat(5.5f, 2.0f), 1.5f, "5.5 - 2 * 2"},
    {PingPong(2.0f, 2.0f), 2.0f, "peak at t = length"},
    {PingPong(3.0f, 2.0f), 1.0f, "on the way back: 2 - |3 - 2|"},
    {PingPong(5.0f, 2.0f), 1.0f, "second period going up: Repeat(5, 4) = 1"},
    {PingPong(-1.0f, 2.0f), 1.0f, "negative time: Repeat(-1, 4) = 3, 2 - |3 - 2|"},
    {MoveTowards(0.0f, 10.0f, 3.0f), 3.0f, "one step of 3"},
    {MoveTowards(9.0f, 10.0f, 3.0f), 10.0f, "within reach: lands on the target, no overshoot"},
    {MoveTowards(0.0f, 10.0f, -2.0f), -2.0f, "a negative step moves away"},
    {MoveTowards(5.0f, 5.0f, -1.0f), 4.0f, "at the target a negative step still moves: Sign(0) = 1"},
    {Sign(0.0f), 1.0f, "Sign(0) is 1", 0.0f},
    {Sign(-0.0f), 1.0f, "negative zero is >= 0", 0.0f},
    {Sign(-2.0f), -1.0f, "negative", 0.0f},
    {Round(0.5f), 0.0f, "half to even: 0", 0.0f},
    {Round(1.5f), 2.0f, "half to even: 2", 0.0f},
    {Round(2.5f), 2.0f, "half to even: 2, not 3", 0.0f},
    {Round(-2.5f), -2.0f, "negative halves go to even too", 0.0f},
    {Round(2.6f), 3.0f, "not a half: nearest", 0.0f},
    {static_cast<float>(RoundToInt(3.5f)), 4.0f, "half to even: 4", 0.0f},
    {static_cast<float>(RoundToInt(-0.5f)), 0.0f, "half to even: 0", 0.0f},
    {static_cast<float>(RoundToInt(1e20f)), 2147483647.0f, "too big for an int saturates", 0.0f},
    {static_cast<float>(RoundToInt(std::nanf(""))), 0.0f, "NaN gives 0 rather than undefined behaviour",
     0.0f},
};

class ScalarTableTest : public testing::TestWithParam<ValueCase>
{};

TEST_P(ScalarTableTest, MatchesTheWorkedValue)
{
    const ValueCase& c = GetParam();
    // A NaN result fails here whatever the tolerance, because a comparison with NaN is false.
    EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, ScalarTableTest, testing::ValuesIn(kScalarCases));

// The rows fit a limit of 1e-6 times the larger magnitude, with a tiny floor near zero. At 1000
// the limit is 0.001, so a gap of 0.01 fails; at 1e6 it is 1, so 0.5 passes. Between 0 and 1e-7 it
// is just 1e-13, so they differ, while the smallest positive float falls under the floor and
// equals 0.
const PredicateCase kApproximatelyCases[] = {
    {Approximately(1.0f, 1.0000001f), true, "one float step apart at 1"},
    {Approximately(1000.0f, 1000.01f), false, "0.01 is above 1e-6 * 1000"},
    {Approximately(1e6f, 1e6f + 0.5f), true, "the tolerance grows with the magnitude (1 at 1e6)"},
    {Approximately(0.0f, 1e-7f), false, "near zero the tolerance is almost nothing"},
    {Approximately(0.0f, -0.0f), true, "zero against negative zero"},
    {Approximately(0.0f, std::numeric_limits<float>::denorm_min()), true, "within 8 of the smallest floats"},
    {Approximately(std::nanf(""), std::nanf("")), false, "NaN equals nothing"},
};

class ApproximatelyTest : public testing::TestWithParam<PredicateCase>
{};

// The results are bools, so they are compared exactly; the tolerance under test was already
// applied inside Approximately.
TEST_P(ApproximatelyTest, UsesTheRelativeTolerance)
{
    EXPECT_EQ(GetParam().actual, GetParam().expected) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Table, ApproximatelyTest, testing::ValuesIn(kApproximatelyCases));

} // namespace
