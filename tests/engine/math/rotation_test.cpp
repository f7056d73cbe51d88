/*
 * Checks building, blending, stepping and comparing rotations held as quaternions. The tables
 * store results computed during static initialisation, and the parameterised tests compare them
 * with worked values. The main table compares component by component, so q and -q count as
 * different there, while the Angle table expects them to be 0 degrees apart. Where several
 * quaternions would be correct, or where the property matters more than the numbers, separate
 * tests rotate vectors and look at where they land.
 */
#include "engine/math/rotation.h"

#include "engine/math/euler.h"
#include "tests/engine/math/table_case.h"

#include <cmath>

namespace {

using math_test::PredicateCase;
using math_test::RotationCase;
using math_test::ValueCase;
using math_test::Xyzw;
using namespace engine;

// The constants must stay above the tables: initialisers in one source file run from top to
// bottom, and the rows read these values while they are being built.
const Quaternion kIdentity = Xyzw(0, 0, 0, 1);
// A quaternion holds the sine and cosine of half the angle, and for 90 degrees both sin 45 and cos
// 45 are 0.707107.
const Quaternion kYaw90 = Xyzw(0, 0.707107f, 0, 0.707107f);

// Expected values follow from half angles: yaw 45 gives sin 22.5 = 0.382683, and a 30 degree step
// gives sin 15 = 0.258819. The Lerp row blends to y = 0.25 * 0.707107 = 0.176777 and w = 0.75 +
// 0.176777 = 0.926777, then divides by the length 0.943482. That is a yaw of about 21.6 degrees,
// which tells it apart from Slerp.
const RotationCase kRotationCases[] = {
    {LookRotation(Vector3(0, 0, 1)), kIdentity, "looking along +z is no rotation"},
    {LookRotation(Vector3(0, 0, 5), Vector3(0, 2, 0)), kIdentity, "lengths of forward and up do not matter"},
    {LookRotation(Vector3(1, 0, 0)), kYaw90, "looking right is yaw +90 (left-handed)"},
    {LookRotation(Vector3(0, 0, -1)), Xyzw(0, 1, 0, 0), "looking back is a half turn about up"},
    {LookRotation(Vector3(0, 0, 1), Vector3(1, 0, 0)), Xyzw(0, 0, -0.707107f, 0.707107f),
     "up turned to +x is a roll of -90 about forward"},
    {LookRotation(Vector3(0, 1, 0)), Xyzw(-0.707107f, 0, 0, 0.707107f),
     "forward along up falls back to from-to: pitch -90 (nose up)"},
    {LookRotation(Vector3(0, 0, 1), Vector3(0, 0, 0)), kIdentity, "a zero up falls back to from-to"},
    {LookRotation(Vector3(0, 0, 0)), kIdentity, "a zero forward gives identity"},
    {FromToRotation(Vector3(0, 0, 1), Vector3(2, 0, 0)), kYaw90, "forward onto right is yaw +90"},
    {FromToRotation(Vector3(0, 0, 1), Vector3(0, 0, 0)), kIdentity, "a zero direction gives identity"},
    {Slerp(kIdentity, kYaw90, 0.5f), Xyzw(0, 0.382683f, 0, 0.923880f), "halfway is yaw 45"},
    {Slerp(kIdentity, kYaw90, 2.0f), kYaw90, "t is clamped to 1"},
    {Slerp(kIdentity, -kYaw90, 0.5f), Xyzw(0, 0.382683f, 0, 0.923880f), "-q is flipped: the short way"},
    {SlerpUnclamped(kIdentity, kYaw90, 2.0f), Xyzw(0, 1, 0, 0), "t = 2 carries on to yaw 180"},
    {SlerpUnclamped(kIdentity, Euler(0, 0.01f, 0), 0.5f), Euler(0, 0.005f, 0),
     "nearly equal ends still blend"},
    {Lerp(kIdentity, kYaw90, 0.25f), Xyzw(0, 0.187366f, 0, 0.982290f),
     "normalize((0, 0.176777, 0, 0.926777)): not yaw 22.5"},
    {Lerp(kIdentity, -kYaw90, 0.25f), Xyzw(0, 0.187366f, 0, 0.982290f), "-q is flipped before blending"},
    {Lerp(kIdentity, kYaw90, -1.0f), kIdentity, "t is clamped to 0"},
    {RotateTowards(kIdentity, kYaw90, 30.0f), Xyzw(0, 0.258819f, 0, 0.965926f), "30 of the 90 degrees"},
    {RotateTowards(kIdentity, kYaw90, 120.0f), kYaw90, "no overshoot past the target"},
    {RotateTowards(kIdentity, kYaw90, -30.0f), Xyzw(0, -0.258819f, 0, 0.965926f),
     "a negative step turns away"},
    {RotateTowards(kYaw90, -kYaw90, 10.0f), -kYaw90, "already there: the target as given, sign included"},
    {Normalize(Xyzw(0, 3, 0, 4)), Xyzw(0, 0.6f, 0, 0.8f), "divided by the length 5"},
    {Normalize(Xyzw(0, 0, 0, 0)), kIdentity, "a zero quaternion becomes identity"},
};

class RotationTableTest : public testing::TestWithParam<RotationCase>
{};

TEST_P(RotationTableTest, MatchesTheWorkedValue)
{
    // The sign is compared too, which is what lets the row with target -kYaw90 tell the target as
    // given from its negation.
    math_test::ExpectNear(GetParam().actual, GetParam().expected, 1e-5f, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Table, RotationTableTest, testing::ValuesIn(kRotationCases));

// The 200 degree row reads 360 - 200 = 160. The rows at 0.1 and 1 degree lie on either side of the
// cut-off below which the angle reads 0.
const ValueCase kRotationAngleCases[] = {
    {Angle(kIdentity, kYaw90), 90.0f, "a quarter turn"},
    {Angle(kYaw90, -kYaw90), 0.0f, "q and -q are the same rotation"},
    {Angle(kIdentity, Euler(0, 200, 0)), 160.0f, "the short way round"},
    {Angle(kIdentity, Euler(0, 0.1f, 0)), 0.0f, "differences below about 0.16 degrees read 0"},
    {Angle(kIdentity, Euler(0, 1, 0)), 1.0f, "a degree is measured"},
};

class RotationAngleTest : public testing::TestWithParam<ValueCase>
{};

TEST_P(RotationAngleTest, MatchesTheWorkedValue)
{
    // The tolerance is in degrees and looser than the row's default, yet tight enough that a
    // result of 0.1 would fail the row expecting 0.
    EXPECT_NEAR(GetParam().actual, GetParam().expected, 2e-2f) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Table, RotationAngleTest, testing::ValuesIn(kRotationAngleCases));

const Quaternion kNaN = Xyzw(std::nanf(""), 0, 0, 1);

// Euler(350) has w = cos 175 and Euler(-10) has w = cos -5, so the two quaternions are negations
// of each other. The 0.05 and 0.2 degree rows bracket the limit from both sides.
const PredicateCase kEqualityCases[] = {
    {RotationsEqual(kYaw90, kYaw90), true, "the same quaternion"},
    {RotationsEqual(kYaw90, -kYaw90), false, "q and -q: same rotation, yet unequal"},
    {RotationsEqual(Euler(350, 0, 0), Euler(-10, 0, 0)), false, "350 and -10 degrees give opposite signs"},
    {RotationsEqual(kIdentity, Euler(0, 0.05f, 0)), true, "within about 0.16 degrees"},
    {RotationsEqual(kIdentity, Euler(0, 0.2f, 0)), false, "0.2 degrees apart"},
    {RotationsEqual(kNaN, kNaN), false, "NaN equals nothing"},
};

class RotationsEqualTest : public testing::TestWithParam<PredicateCase>
{};

TEST_P(RotationsEqualTest, IsSignSensitive)
{
    EXPECT_EQ(GetParam().actual, GetParam().expected) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Table, RotationsEqualTest, testing::ValuesIn(kEqualityCases));

// For opposite directions any axis perpendicular to them gives a valid half turn. The test
// therefore checks where the vector lands instead of expecting one particular quaternion.
TEST(FromToRotationTest, TurnsOppositeDirectionsOntoEachOther)
{
    const Vector3 pairs[][2] = {{{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, -3}}, {{0, 1, 0}, {0, -1, 0}}};
    for (const auto& pair : pairs)
    {
        // The first vector in the pair has length 1 and a rotation keeps length, so the target,
        // which may be longer (0, 0, -3), is normalised before comparing.
        const Vector3 turned = FromToRotation(pair[0], pair[1]) * pair[0];
        math_test::ExpectNear(turned, glm::normalize(pair[1]), 1e-5f, "half turn onto the opposite");
    }
}

// Fixing forward still leaves the roll open. A level right axis narrows it to two rolls half a
// turn apart, and an up axis with positive y picks the upright one. None of the views is parallel
// to the y axis, where this would not hold.
TEST(LookRotationTest, ForwardFollowsTheViewAndUpStaysUpright)
{
    const Vector3 views[] = {{1, 0, 1}, {-3, 0.5f, -2}, {0.2f, -0.9f, 0.1f}};
    for (const Vector3& view : views)
    {
        const Quaternion look = LookRotation(view);
        math_test::ExpectNear(look * Vector3(0, 0, 1), glm::normalize(view), 1e-5f, "forward is the view");
        EXPECT_NEAR((look * Vector3(1, 0, 0)).y, 0.0f, 1e-5f) << "right stays level";
        EXPECT_GT((look * Vector3(0, 1, 0)).y, 0.0f) << "up leans towards the world's up";
    }
}

} // namespace
