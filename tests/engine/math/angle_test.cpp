/*
 * Checks wrapped differences, blends and steps between angles in degrees. The engine functions are
 * called while the table is being initialised, before the tests run, so the test body just
 * compares the stored result with the expected value.
 */
#include "engine/math/angle.h"

#include "tests/engine/math/table_case.h"

namespace {

using math_test::ValueCase;
using namespace engine;

const ValueCase kAngleCases[] = {
    {DeltaAngle(10.0f, 350.0f), -20.0f, "the short way across 0"},
    {DeltaAngle(0.0f, 180.0f), 180.0f, "a half turn is +180: the range is (-180, 180]"},
    {DeltaAngle(0.0f, -180.0f), 180.0f, "-180 lies outside the range and reads +180"},
    {DeltaAngle(720.0f, 10.0f), 10.0f, "whole turns are ignored"},
    {DeltaAngle(-30.0f, 200.0f), -130.0f, "230 degrees ahead is 130 behind"},
    {LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, "short way, and the result is not wrapped"},
    {LerpAngle(0.0f, 270.0f, 0.5f), -45.0f, "270 is -90 the short way"},
    {LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, "t is clamped to 1"},
    {MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, "steps the short way across 0"},
    {MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, "within reach: the target as given, not 370"},
    {MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, "backwards across 0"},
};

class AngleTableTest : public testing::TestWithParam<ValueCase>
{};

TEST_P(AngleTableTest, MatchesTheWorkedValue)
{
    const ValueCase& c = GetParam();
    // The row's own tolerance field is not used here: near 360 neighbouring floats are about 3e-5
    // apart, so its default of 1e-5 would demand an exact match.
    EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, AngleTableTest, testing::ValuesIn(kAngleCases));

} // namespace
