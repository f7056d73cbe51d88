/*
 * Checks length, stepping, blending, angle and equality functions on vectors. Results are computed
 * as the tables are initialised and compared later, with one table and one test for each kind of
 * result: vector, angle in degrees, and bool. Several rows use zero-length input, where a plain
 * division by the length would produce NaN.
 */
#include "engine/math/vector.h"

#include "tests/engine/math/table_case.h"

namespace {

using math_test::PredicateCase;
using math_test::ValueCase;
using math_test::VectorCase;
using namespace engine;

// Stays above the tables because their initialisers read it, and initialisation runs from top to
// bottom.
const Vector3 kZero(0.0f);

// Shortening (3, 4, 0) from length 5 to 2 scales it by 2 / 5, giving (1.2, 1.6, 0). At the target
// there is no direction to move away in, so a negative step stays put, whereas the scalar
// MoveTowards does move.
const VectorCase kVectorCases[] = {
    {Normalize(Vector3(3, 4, 0)), {0.6f, 0.8f, 0}, "3-4-5 triangle"},
    {Normalize(Vector3(0, 0, 1e-6f)), kZero, "shorter than 1e-5 becomes zero, not NaN"},
    {ClampMagnitude(Vector3(3, 4, 0), 2), {1.2f, 1.6f, 0}, "length 5 cut to 2 along the same line"},
    {ClampMagnitude(Vector3(3, 4, 0), 10), {3, 4, 0}, "already short enough"},
    {MoveTowards(kZero, Vector3(3, 4, 0), 2), {1.2f, 1.6f, 0}, "2 units along the way"},
    {MoveTowards(kZero, Vector3(3, 4, 0), 10), {3, 4, 0}, "within reach: the target"},
    {MoveTowards(kZero, Vector3(3, 4, 0), -1), {-0.6f, -0.8f, 0}, "a negative step moves away"},
    {MoveTowards(Vector3(1, 1, 1), Vector3(1, 1, 1), -1),
     {1, 1, 1},
     "at the target even a negative step stays"},
    {Lerp(kZero, Vector3(10, 20, 30), 1.5f), {10, 20, 30}, "t is clamped to 1"},
    {LerpUnclamped(kZero, Vector3(10, 20, 30), -0.5f), {-5, -10, -15}, "unclamped t extrapolates"},
};

class VectorTableTest : public testing::TestWithParam<VectorCase>
{};

TEST_P(VectorTableTest, MatchesTheWorkedValue)
{
    math_test::ExpectNear(GetParam().actual, GetParam().expected, 1e-5f, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Table, VectorTableTest, testing::ValuesIn(kVectorCases));

const ValueCase kVectorAngleCases[] = {
    {Angle(Vector3(1, 0, 0), Vector3(0, 5, 0)), 90.0f, "lengths do not matter"},
    {Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f, "opposite directions"},
    {Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45.0f, "diagonal"},
    {Angle(kZero, Vector3(1, 0, 0)), 0.0f, "a zero vector gives 0, not NaN"},
    {Angle(Vector2(0, 1), Vector2(1, 0)), 90.0f, "2D vectors use the same rule"},
};

class VectorAngleTest : public testing::TestWithParam<ValueCase>
{};

TEST_P(VectorAngleTest, MatchesTheWorkedValue)
{
    // The tolerance is in degrees and replaces the row's default of 1e-5, which is finer than the
    // float spacing at 90 and 180.
    EXPECT_NEAR(GetParam().actual, GetParam().expected, 1e-3f) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Table, VectorAngleTest, testing::ValuesIn(kVectorAngleCases));

// Two axes that are 8e-6 apart give a distance of 8e-6 * sqrt(2) = 1.13e-5, over the limit,
// although neither axis exceeds it alone. With 5e-6 on both axes the distance is 7.1e-6, which
// passes.
const PredicateCase kEqualityCases[] = {
    {VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f)), true, "9e-6 apart is within 1e-5"},
    {VectorsEqual(kZero, Vector3(0, 0, 1.1e-5f)), false, "1.1e-5 apart is not"},
    {VectorsEqual(Vector3(8e-6f, 8e-6f, 0), kZero), false, "the rule is on the distance, not per axis"},
    {VectorsEqual(Vector2(1, 1), Vector2(1.000005f, 1.000005f)), true, "2D vectors use the same rule"},
};

class VectorsEqualTest : public testing::TestWithParam<PredicateCase>
{};

TEST_P(VectorsEqualTest, UsesTheDistanceTolerance)
{
    EXPECT_EQ(GetParam().actual, GetParam().expected) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Table, VectorsEqualTest, testing::ValuesIn(kEqualityCases));

} // namespace
