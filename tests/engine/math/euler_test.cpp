/*
 * Checks the conversion from Euler angles in degrees to a quaternion and back. A table row feeds
 * its angles to Euler, optionally compares the quaternion, then passes that same quaternion to
 * EulerAngles and compares the angles read back. A second test pins the direction of positive
 * turns by rotating axis vectors.
 */
#include "engine/math/euler.h"

#include <gtest/gtest.h>

namespace {

struct EulerCase
{
    engine::Vector3 anglesDeg;
    engine::Quaternion expected; // (w, x, y, z) in glm's constructor order
    engine::Vector3 readBackDeg;
    const char* reason;
};

// The 350 row shows why the sign matters: half of 350 is 175, whose cosine is -0.996195, whereas
// -10 would give +0.996195 for the same orientation.
const EulerCase kEulerCases[] = {
    {{30, 45, 60}, {0.822363f, 0.391904f, 0.200562f, 0.360423f}, {30, 45, 60}, "z, then x, then y"},
    {{350, 0, 0}, {-0.996195f, 0.087156f, 0, 0}, {350, 0, 0}, "angles are not wrapped before conversion"},
    {{-10, 200, -30}, {}, {350, 200, 330}, "negative angles read back in 0..360"},
    {{0, -90, 0}, {}, {0, 270, 0}, "a negative yaw reads back above 180"},
    {{-0.001f, 0, 0}, {}, {-0.001f, 0, 0}, "a tiny negative angle stays negative (band of 0.0057)"},
    {{-0.01f, 0, 0}, {}, {359.99f, 0, 0}, "past the band it reads below 360"},
    {{-20, 0, 0}, {}, {340, 0, 0}, "nose up reads 270..360"},
    {{90, 30, 20}, {}, {90, 10, 0}, "gimbal lock, nose down: z reads 0 and y carries y - z"},
    {{-90, 30, 20}, {}, {270, 50, 0}, "gimbal lock, nose up: y carries y + z"},
};

// Name the row by its reason in test listings.
void PrintTo(const EulerCase& c, std::ostream* out)
{
    *out << c.reason;
}

class EulerTableTest : public testing::TestWithParam<EulerCase>
{};

TEST_P(EulerTableTest, ConstructsAndReadsBack)
{
    const EulerCase& c = GetParam();
    const engine::Quaternion q = engine::Euler(c.anglesDeg);
    // A row whose expected w and x are both 0 skips the quaternion comparison and checks the
    // angles alone. A half turn about y or z also has w and x at 0, so such a row would not have
    // its quaternion compared.
    if (c.expected.w != 0.0f || c.expected.x != 0.0f)
    {
        EXPECT_NEAR(q.x, c.expected.x, 1e-5f) << c.reason;
        EXPECT_NEAR(q.y, c.expected.y, 1e-5f) << c.reason;
        EXPECT_NEAR(q.z, c.expected.z, 1e-5f) << c.reason;
        EXPECT_NEAR(q.w, c.expected.w, 1e-5f) << c.reason;
    }
    const engine::Vector3 back = engine::EulerAngles(q);
    EXPECT_NEAR(back.x, c.readBackDeg.x, 2e-3f) << c.reason;
    EXPECT_NEAR(back.y, c.readBackDeg.y, 2e-3f) << c.reason;
    EXPECT_NEAR(back.z, c.readBackDeg.z, 2e-3f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, EulerTableTest, testing::ValuesIn(kEulerCases));

// The rotated vectors have length 1, so one component at 1 or -1 leaves nothing for the other two.
// Positive yaw takes +z to +x, positive pitch takes +z to -y, and positive roll takes +x to +y.
TEST(EulerTest, AxesFollowTheLeftHandedConvention)
{
    const engine::Vector3 forward(0, 0, 1);
    const engine::Vector3 yawed = engine::Euler(0, 90, 0) * forward;
    EXPECT_NEAR(yawed.x, 1.0f, 1e-6f);
    const engine::Vector3 pitched = engine::Euler(90, 0, 0) * forward;
    EXPECT_NEAR(pitched.y, -1.0f, 1e-6f);
    const engine::Vector3 rolled = engine::Euler(0, 0, 90) * engine::Vector3(1, 0, 0);
    EXPECT_NEAR(rolled.y, 1.0f, 1e-6f);
}

} // namespace
