// Knocks: a first touch of a surface knocks with its tag's clip (or its collider's AudioRef) at a
// volume that follows the ball's speed; a surface the ball stays on keeps silent until a while after
// that lasting contact ended.
#include "game/feel/audio_at_contact.h"

#include "game/feel/audio_ref.h"
#include "tests/game/feel/feel_world.h"

#include "engine/core/engine.h"
#include "engine/core/sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace feel_test {
namespace {

using Gribo::AudioAtContact;
using Gribo::AudioRef;

// The speed at which a knock has volume 1; other volumes follow as speed divided by this.
constexpr float kFullSpeed = 4.0f;

// A feel world with an untagged floor that ends at x 0. Tests lay their tagged patches from there
// on and start the ball a little to the left, so the patch is touched for the first time while the
// ball is rolling.
struct KnockWorld : FeelWorld
{
    KnockWorld() { Ground("Floor", "Untagged", -20.0f, 0.0f); }

    /// The ball's AudioAtContact, added after every AudioRef of the scene.
    AudioAtContact& Knocks(float timerLimit = 0.2f)
    {
        AudioAtContact::Settings settings;
        // Two entries for wood: the first one's clip is the one used.
        settings.m_audioAndTags = {{"wood", wood}, {"wood", NamedClip("second wood")}, {"stone", stone}};
        settings.m_audioSource = Source(ball);
        // The range from which the pitch of a knock comes; the limits in the surface cases are
        // built on these two numbers.
        settings.m_audioSourcePitch = engine::Vector2(0.9f, 1.1f);
        settings.m_rb = body;
        settings.m_velocityMagnitudeMax = kFullSpeed;
        settings.m_timerLimit = timerLimit;
        return ball.AddComponent<AudioAtContact>(std::move(settings));
    }

    engine::ClipPtr wood = NamedClip("wood");
    engine::ClipPtr stone = NamedClip("stone");
    // Kept out of the tag table on purpose: hearing it shows that the clip came from an AudioRef.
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

// Each volume is the speed over kFullSpeed: 2 / 4 is 0.5, 4 / 4 is 1 and 8 / 4 is 2, with no cap
// at 1.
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
    // Stops at the first knock, so the volume read below belongs to the first touch and not to a
    // later moment of the roll.
    ASSERT_TRUE(w.StepUntil([&] { return knocks.p_lastClip() != nullptr; }, 50)) << GetParam().why;
    EXPECT_EQ(knocks.p_lastClip(), w.wood);
    // The tolerance is 6 percent of the expected volume, 0.03 for 0.5 and 0.12 for 2, so fast and
    // slow cases are held equally tight.
    EXPECT_NEAR(knocks.p_volumeScale(), GetParam().volume, 0.06f * GetParam().volume) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Speeds, KnockVolumeTest, testing::ValuesIn(kSpeedCases));

// A patch and the knock it must give. With clip set to nullptr the test returns before it looks at
// the pitch limits.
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
        // Has to happen before Knocks() is called, which expects the scene's AudioRefs to be in
        // place.
        patch.AddComponent<AudioRef>(
            AudioRef::Settings{*patch.GetComponent<engine::Collider>(), w.own, 1.0f});
    }
    AudioAtContact& knocks = w.Knocks();
    auto& source = *w.ball.GetComponent<engine::AudioSource>();
    w.Roll(-0.6f, 3.0f);
    w.Steps(30);
    // Without this, a ball that stopped short of the patch would pass the no-knock case for the
    // wrong reason.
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
    // Same object name as the wood patch but another tag, so a knock here would replace the last
    // clip with stone.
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
    // The ball is set down on the patch with no speed, so the contact lasts and the name is
    // remembered by the tenth step.
    w.Roll(1.0f, 0.0f);
    w.Steps(10);
    ASSERT_EQ(knocks.p_collidersStayedOn(), std::vector<std::string>{"Patch"});
    // Lifted off: the contact ends; the name is forgotten 0.2 s later.
    w.body.SetUseGravity(false);
    // With gravity already off the ball hangs at this height; falling back would start a new
    // contact and keep the name alive.
    w.ball.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 0.0f));
    w.Steps(5);
    EXPECT_EQ(knocks.p_collidersStayedOn().size(), 1u) << "0.1 s after the end it is still silent";
    // Five steps made 0.1 s, so these ten bring the time since the contact ended to 0.3 s, past
    // the 0.2 s limit.
    w.Steps(10);
    EXPECT_TRUE(knocks.p_collidersStayedOn().empty()) << "0.3 s after the end it is forgotten";
}

/// Remembers and forgets surfaces the plain way, with one timed wait per ended contact: what the
/// knocks must keep in step with.
class PlainSilence final : public engine::Behaviour
{
public:
    explicit PlainSilence(float timerLimit) : _timerLimit(timerLimit) {}

    // Names in the order they were first stayed on. The test compares whole lists, so the knocks
    // must keep the same order as well.
    std::vector<std::string> m_stayedOn;

protected:
    void OnEnable() override
    {
        _stay = Gribo::CollisionManager::m_onCollisionStay.Subscribe(this, &PlainSilence::Stayed);
        _exit = Gribo::CollisionManager::m_onCollisionExit.Subscribe(this, &PlainSilence::Ended);
    }
    void OnDisable() override
    {
        // Dropping the subscriptions stops new names and new waits, but not a wait that is already
        // running: its sequence can still erase a name while the behaviour is disabled.
        _stay.Reset();
        _exit.Reset();
    }

private:
    void Stayed(const Gribo::CollisionManager::ReturnedObject& payload)
    {
        const std::string& name = payload.m_collider->GetObject().Name();
        // Stay events repeat for as long as the contact lasts, so a name is added just once.
        if (std::find(m_stayedOn.begin(), m_stayedOn.end(), name) == m_stayedOn.end())
        {
            m_stayedOn.push_back(name);
        }
    }
    void Ended(const Gribo::CollisionManager::ReturnedObject& payload)
    {
        StartSequence(ForgetLater(payload.m_collider->GetObject().Name()));
    }
    // The name is taken by value because the sequence goes on after the event handler has
    // returned; a reference could outlive the string it names.
    engine::Sequence ForgetLater(std::string name)
    {
        co_await engine::WaitSeconds{_timerLimit};
        // The name can be gone by now: two contacts of one name that end close together start two
        // waits, and the second finds nothing left to erase.
        if (const auto found = std::find(m_stayedOn.begin(), m_stayedOn.end(), name);
            found != m_stayedOn.end())
        {
            m_stayedOn.erase(found);
        }
    }

    float _timerLimit;
    engine::Subscription _stay;
    engine::Subscription _exit;
};

// What is done to the game while the ball hangs in the air and the wait for the surface it left is
// still running.
enum class WhileWaiting
{
    Nothing,
    PauseTheGame,         ///< game seconds stand still
    DisableTheBehaviours, ///< waits go on: the surfaces are forgotten on time
    DeactivateTheBall,    ///< waits die with the object: the surfaces stay remembered
};

// The frame length decides how many physics steps fall into a frame; timerLimit goes to the knocks
// and to PlainSilence alike.
struct SilenceCase
{
    double frameSeconds;
    float timerLimit;
    WhileWaiting whileWaiting;
    const char* why;
};

class SilenceTimingTest : public testing::TestWithParam<SilenceCase>
{};

// With a physics step of 0.02 s, frames of 0.02 s hold one step, frames of 1/60 s sometimes none,
// and frames of 0.05 s hold two or three.
const SilenceCase kSilenceCases[] = {
    {0.02, 0.2f, WhileWaiting::Nothing, "one physics step per frame"},
    {1.0 / 60.0, 0.2f, WhileWaiting::Nothing, "frames shorter than a physics step"},
    {0.05, 0.2f, WhileWaiting::Nothing, "two or three physics steps per frame"},
    {1.0 / 60.0, 0.0f, WhileWaiting::Nothing, "a timer of 0 still waits for the next frame"},
    {1.0 / 60.0, 0.2f, WhileWaiting::PauseTheGame, "a paused game forgets nothing until it goes on"},
    {1.0 / 60.0, 0.2f, WhileWaiting::DisableTheBehaviours, "a disabled behaviour still forgets"},
    {1.0 / 60.0, 0.2f, WhileWaiting::DeactivateTheBall, "deactivating drops what was waiting"},
};

// Puts the knocks and PlainSilence on the same ball and compares their lists after every frame, so
// forgetting a surface even one frame early or late fails.
TEST_P(SilenceTimingTest, SurfacesAreForgottenInTheFrameAPlainWaitWouldEnd)
{
    const SilenceCase& c = GetParam();
    KnockWorld w;
    // Two names here, so their waits overlap: the oak's starts when the ball rolls off it, the
    // pine's when the ball is lifted.
    w.Ground("Oak", "wood", 0.0f, 1.0f);
    w.Ground("Pine", "wood", 1.0f, 20.0f);
    AudioAtContact& knocks = w.Knocks(c.timerLimit);
    auto& plain = w.ball.AddComponent<PlainSilence>(c.timerLimit);
    bool forgotSome = false;
    size_t before = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            w.engine.Frame(c.frameSeconds);
            // A fatal failure leaves just this lambda, not the test, so later calls still run.
            ASSERT_EQ(knocks.p_collidersStayedOn(), plain.m_stayedOn)
                << c.why << ", at frame " << w.engine.GetTime().FrameCount();
            // A list shorter than in the frame before means that a name was forgotten.
            forgotSome = forgotSome || plain.m_stayedOn.size() < before;
            before = plain.m_stayedOn.size();
        }
    };
    const auto lift = [&] {
        w.body.SetUseGravity(false);
        w.body.SetVelocity(Vector3(0.0f));
        w.ball.GetTransform().SetPosition(Vector3(3.0f, 2.0f, 0.0f));
    };

    // From the floor over the oak onto the pine, lifted off, put down again and lifted once more.
    w.Roll(-0.6f, 3.0f);
    frames(40);
    lift();
    // At 1/60 s per frame this is about 0.07 s, so the pine's 0.2 s wait is still open when the
    // cases below step in.
    frames(4);
    switch (c.whileWaiting)
    {
    case WhileWaiting::Nothing:
        break;
    case WhileWaiting::PauseTheGame:
        // Frames go on but game time does not, so after 20 of them the names must still be there.
        w.engine.GetTime().SetTimeScale(0.0f);
        frames(20);
        EXPECT_FALSE(knocks.p_collidersStayedOn().empty()) << c.why;
        w.engine.GetTime().SetTimeScale(1.0f);
        break;
    case WhileWaiting::DisableTheBehaviours:
        // Both are disabled together to keep them comparable. The 20 frames last about 0.33 s, so
        // the waits run out while both are off.
        knocks.SetEnabled(false);
        plain.SetEnabled(false);
        frames(20);
        knocks.SetEnabled(true);
        plain.SetEnabled(true);
        break;
    case WhileWaiting::DeactivateTheBall:
        // The waits end with the deactivation and do not come back with the ball, so a remembered
        // name stays until a later contact ends and starts a new wait.
        w.ball.SetActive(false);
        frames(20);
        EXPECT_FALSE(knocks.p_collidersStayedOn().empty()) << c.why;
        w.ball.SetActive(true);
        break;
    }
    frames(20);
    w.body.SetUseGravity(true);
    // Puts the ball back on the pine, which reaches from x 1 to x 20, so that a second contact can
    // begin and end.
    w.Roll(2.0f, 1.0f);
    frames(20);
    lift();
    // Long enough for the wait after the second lift to finish: even at 1/60 s per frame this is
    // 0.5 s.
    frames(30);
    // Two lists that never shrink would agree in every frame, so the run has to prove that it
    // forgot something.
    EXPECT_TRUE(forgotSome) << c.why << ": the run forgot nothing, so it showed nothing";
}

INSTANTIATE_TEST_SUITE_P(Frames, SilenceTimingTest, testing::ValuesIn(kSilenceCases));

} // namespace
} // namespace feel_test
