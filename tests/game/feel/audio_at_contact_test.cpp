// Knocks: a first touch of a surface knocks with its tag's clip (or its collider's AudioRef) at a
// volume that follows the ball's speed; a surface the ball stays on keeps silent until a while after
// that lasting contact ended.
#include "game/feel/audio_at_contact.h"

#include "game/feel/audio_ref.h"
#include "tests/game/feel/feel_world.h"

#include <gtest/gtest.h>

namespace feel_test {
namespace {

using Gribo::AudioAtContact;
using Gribo::AudioRef;

constexpr float kFullSpeed = 4.0f;

struct KnockWorld : FeelWorld
{
    KnockWorld() { Ground("Floor", "Untagged", -20.0f, 0.0f); }

    /// The ball's AudioAtContact, added after every AudioRef of the scene.
    AudioAtContact& Knocks()
    {
        AudioAtContact::Settings settings;
        // Two entries for wood: the first one's clip is the one used.
        settings.m_audioAndTags = {{"wood", wood}, {"wood", NamedClip("second wood")}, {"stone", stone}};
        settings.m_audioSource = Source(ball);
        settings.m_audioSourcePitch = engine::Vector2(0.9f, 1.1f);
        settings.m_rb = body;
        settings.m_velocityMagnitudeMax = kFullSpeed;
        settings.m_timerLimit = 0.2f;
        return ball.AddComponent<AudioAtContact>(std::move(settings));
    }

    engine::ClipPtr wood = NamedClip("wood");
    engine::ClipPtr stone = NamedClip("stone");
    engine::ClipPtr own = NamedClip("own");
};

struct SpeedCase
{
    float speed;
    float volume;
    const char* why;
};

class KnockVolumeTest : public testing::TestWithParam<SpeedCase>
{};

const SpeedCase kSpeedCases[] = {
    {2.0f, 0.5f, "half the full speed, half the volume"},
    {4.0f, 1.0f, "the full speed gives volume 1"},
    {8.0f, 2.0f, "twice the full speed plays at volume 2: the volume is not limited"},
};

TEST_P(KnockVolumeTest, FollowsTheSpeedAtTheFirstTouch)
{
    KnockWorld w;
    w.Ground("Patch", "wood", 0.0f, 20.0f);
    AudioAtContact& knocks = w.Knocks();
    w.Roll(-0.6f, GetParam().speed);
    ASSERT_TRUE(w.StepUntil([&] { return knocks.p_lastClip() != nullptr; }, 50)) << GetParam().why;
    EXPECT_EQ(knocks.p_lastClip(), w.wood);
    EXPECT_NEAR(knocks.p_volumeScale(), GetParam().volume, 0.06f * GetParam().volume) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Speeds, KnockVolumeTest, testing::ValuesIn(kSpeedCases));

struct SurfaceCase
{
    const char* tag;
    bool audioRef;
    const char* clip; ///< nullptr: no knock
    float pitchLow;
    float pitchHigh;
    const char* why;
};

class KnockSurfaceTest : public testing::TestWithParam<SurfaceCase>
{};

const SurfaceCase kSurfaceCases[] = {
    {"wood", false, "wood", 0.9f, 1.1f, "a tag of the table; of two entries for it, the first wins"},
    {"wood", true, "wood", 0.9f, 1.1f, "the table wins over an AudioRef, and its pitch offset is not added"},
    {"lava", true, "own", 1.9f, 2.1f, "an unknown tag falls back on the collider's AudioRef and its pitch"},
    {"lava", false, nullptr, 0.0f, 0.0f, "an unknown tag without AudioRef makes no knock"},
};

TEST_P(KnockSurfaceTest, PicksTheClipByTagThenByAudioRef)
{
    const SurfaceCase& c = GetParam();
    KnockWorld w;
    engine::SceneObject& patch = w.Ground("Patch", c.tag, 0.0f, 20.0f);
    if (c.audioRef)
    {
        patch.AddComponent<AudioRef>(
            AudioRef::Settings{*patch.GetComponent<engine::Collider>(), w.own, 1.0f});
    }
    AudioAtContact& knocks = w.Knocks();
    auto& source = *w.ball.GetComponent<engine::AudioSource>();
    w.Roll(-0.6f, 3.0f);
    w.Steps(30);
    ASSERT_GT(w.ball.GetTransform().Position().x, 1.0f) << "the ball rolled onto the patch";
    if (c.clip == nullptr)
    {
        EXPECT_EQ(knocks.p_lastClip(), nullptr) << c.why;
        EXPECT_EQ(knocks.p_volumeScale(), 0.0f) << c.why;
        return;
    }
    ASSERT_NE(knocks.p_lastClip(), nullptr) << c.why;
    EXPECT_EQ(knocks.p_lastClip()->Name(), c.clip) << c.why;
    EXPECT_GE(source.Pitch(), c.pitchLow) << c.why;
    EXPECT_LE(source.Pitch(), c.pitchHigh) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Surfaces, KnockSurfaceTest, testing::ValuesIn(kSurfaceCases));

TEST(AudioAtContactTest, ASurfaceRolledOnStaysSilentAndObjectsOfOneNameShareTheSilence)
{
    KnockWorld w;
    w.Ground("Patch", "wood", 0.0f, 3.0f);
    w.Ground("Patch", "stone", 3.0f, 20.0f);
    AudioAtContact& knocks = w.Knocks();
    w.Roll(-0.6f, 3.0f);
    w.Steps(90);
    ASSERT_GT(w.ball.GetTransform().Position().x, 4.0f) << "the ball rolled onto the second patch";
    ASSERT_NE(knocks.p_lastClip(), nullptr);
    EXPECT_EQ(knocks.p_lastClip(), w.wood) << "the stone patch shares the wood patch's name: no knock";
}

TEST(AudioAtContactTest, ASurfaceKnocksAgainOnlyOnceItsTimerRanAfterTheContactEnded)
{
    KnockWorld w;
    w.Ground("Patch", "wood", 0.0f, 20.0f);
    AudioAtContact& knocks = w.Knocks();
    w.Roll(1.0f, 0.0f);
    w.Steps(10);
    ASSERT_EQ(knocks.p_collidersStayedOn(), std::vector<std::string>{"Patch"});
    // Lifted off: the contact ends; the name is forgotten 0.2 s later.
    w.body.SetUseGravity(false);
    w.ball.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 0.0f));
    w.Steps(5);
    EXPECT_EQ(knocks.p_collidersStayedOn().size(), 1u) << "0.1 s after the end it is still silent";
    w.Steps(10);
    EXPECT_TRUE(knocks.p_collidersStayedOn().empty()) << "0.3 s after the end it is forgotten";
}

} // namespace
} // namespace feel_test
