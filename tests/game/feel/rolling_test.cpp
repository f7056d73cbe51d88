// The rolling loop follows the ball's speed while it touches anything, is silenced by the end of a
// contact, and takes the loop of the floor surface under the ball.
#include "game/feel/rolling.h"

#include "tests/game/feel/feel_world.h"

#include <gtest/gtest.h>

namespace feel_test {
namespace {

using Gribo::Rolling;

// The expected volume is 0 up to this speed, climbs in a straight line to the multiplier at the
// high mark and stays there.
constexpr float kMin = 0.5f;
constexpr float kMax = 4.5f;
constexpr float kMultiplier = 0.8f;
constexpr float kPitchOffset = 0.7f;
constexpr float kPitchSize = 0.5f;

// Adds an audio source to the ball's world. The base class is built first, so the ball exists when
// the source member is added to it; the behaviour itself is added by each test after its floor is
// in place.
struct RollWorld : FeelWorld
{
    Rolling& AddRolling(std::map<std::string, engine::ClipPtr, std::less<>> loops = {})
    {
        Rolling::Settings settings;
        settings.m_audioSource = source;
        settings.m_rb = body;
        settings.m_velocityMagnitudeMin = kMin;
        settings.m_velocityMagnitudeMax = kMax;
        settings.m_volumeMultiplier = kMultiplier;
        settings.m_pitchOffset = kPitchOffset;
        settings.m_pitchSize = kPitchSize;
        settings.m_surfaceLoops = std::move(loops);
        return ball.AddComponent<Rolling>(std::move(settings));
    }

    engine::AudioSource& source = Source(ball);
};

struct RollCase
{
    float speed;
    float volume;
    const char* why;
};

class RollingVolumeTest : public testing::TestWithParam<RollCase>
{};

// For 2.5 m/s: (2.5 - 0.5) / (4.5 - 0.5) = 0.5, times 0.8 gives a volume of 0.4. At 9 m/s the
// fraction is held at 1, so the volume is 0.8.
const RollCase kRollCases[] = {
    {0.0f, 0.0f, "at rest: silent, at the pitch offset"},
    {0.4f, 0.0f, "below the low mark: silent"},
    {2.5f, 0.5f * kMultiplier, "half-way between the marks: half the multiplier"},
    {9.0f, kMultiplier, "above the high mark: the multiplier, no more"},
};

TEST_P(RollingVolumeTest, VolumeAndPitchFollowTheSpeedOnEveryStay)
{
    RollWorld w;
    w.Ground("Floor", "Untagged", -40.0f, 40.0f);
    Rolling& rolling = w.AddRolling();
    w.Roll(-30.0f, GetParam().speed);
    // A few steps let the contact begin and then persist, as the volume is set while the contact
    // lasts.
    w.Steps(3);
    const float expected = GetParam().volume;
    EXPECT_NEAR(rolling.p_volumeScale(), expected, 0.02f) << GetParam().why;
    EXPECT_NEAR(w.source.Volume(), expected, 0.02f) << GetParam().why;
    // Pitch follows the volume after the multiplier, not the raw speed: 0.7 + 0.5 * 0.4 = 0.9 at
    // half-way, and 1.1 at the top.
    EXPECT_NEAR(w.source.Pitch(), kPitchOffset + kPitchSize * expected, 0.02f) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Speeds, RollingVolumeTest, testing::ValuesIn(kRollCases));

TEST(RollingTest, TheEndOfAContactSilencesItAtPitchOne)
{
    RollWorld w;
    w.Ground("Floor", "Untagged", -40.0f, 40.0f);
    Rolling& rolling = w.AddRolling();
    w.Roll(-30.0f, 9.0f);
    w.Steps(3);
    ASSERT_GT(w.source.Volume(), 0.5f);
    // Without gravity the lifted ball stays in the air, so the old contact ends and no new one
    // starts.
    w.body.SetUseGravity(false);
    w.ball.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    w.Steps(2);
    EXPECT_EQ(rolling.p_volumeScale(), 0.0f);
    EXPECT_EQ(w.source.Volume(), 0.0f);
    // This is not the pitch of a ball at rest on the floor, which would be 0.7; the end of a
    // contact sets its own value.
    EXPECT_EQ(w.source.Pitch(), 1.0f);
}

TEST(RollingTest, TheFloorUnderTheBallPicksTheLoopAndAWallBesideItDoesNot)
{
    RollWorld w;
    const engine::ClipPtr grass = NamedClip("rolling grass");
    const engine::ClipPtr wood = NamedClip("rolling wood");
    const engine::ClipPtr metal = NamedClip("rolling metal");
    w.Ground("Grass", "grass", -20.0f, 0.0f);
    w.Ground("Wood", "wood", 0.0f, 6.0f);
    w.Wall("Wall", "metal", 6.0f);
    // The wall's tag has a loop too, so picking the wrong surface would show as the metal clip
    // instead of passing unnoticed.
    w.AddRolling({{"grass", grass}, {"wood", wood}, {"metal", metal}});
    w.Roll(-1.0f, 3.0f);
    w.Steps(5);
    EXPECT_EQ(w.source.Clip(), grass);
    // The wood starts at x = 0, so at 1 the ball is well past the seam. At about 0.06 m a step the
    // 2 m take some 34 steps, and the limit of 100 leaves room for slowing down.
    ASSERT_TRUE(w.StepUntil([&] { return w.ball.GetTransform().Position().x > 1.0f; }, 100));
    EXPECT_EQ(w.source.Clip(), wood) << "rolled onto the wood";
    ASSERT_TRUE(w.StepUntil([&] { return w.ball.GetTransform().Position().x > 5.7f; }, 200))
        << "the ball reached the wall";
    // Five more steps at that pace cover up to 0.3 m, which takes the ball from 5.7 to the wall's
    // face at 6 and keeps it pressed there.
    w.Steps(5);
    EXPECT_EQ(w.source.Clip(), wood) << "a wall touched from the side is not the floor";
}

} // namespace
} // namespace feel_test
