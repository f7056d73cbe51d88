// What the loopback device actually outputs: levels through the mixer's groups, one-shot volume
// scales, the listener in charge, and silence where the game expects it.
#include "audio_test_support.h"

#include <ostream>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_object.h"

#include "tests/support/log_capture.h"

namespace {

using audio_test::AudioWorld;
using audio_test::BackendKind;
using audio_test::Peak;
using audio_test::Tone;

// Game sits two levels below Master, so one case can test a chain; Music sits directly under it.
engine::AudioMixer GameMixer()
{
    return engine::AudioMixer(
        {{"Master", ""}, {"Effects", "Master"}, {"Game", "Effects"}, {"Music", "Master"}});
}

// Levels for one source and the peak expected from a tone of amplitude 0.5.
struct LevelCase
{
    const char* group;
    float masterDb;
    float groupDb;
    float volume;
    float expectedPeak;
    const char* reason;

    friend std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.reason; }
};

// The peak is 0.5 * volume * gains, and 6.0206 dB is a factor of 2. For Game at -6.0206 under
// Master at -6.0206 that is 0.5 * 0.5 * 0.5 = 0.125, with Effects left at 0 dB.
const LevelCase kLevelCases[] = {
    {"Music", 0.0f, 0.0f, 1.0f, 0.5f, "unity everywhere plays the clip as it is, mono on both channels"},
    {"Music", 0.0f, -6.0206f, 1.0f, 0.25f, "-6 dB halves the level"},
    {"Game", -6.0206f, -6.0206f, 1.0f, 0.125f,
     "the group chain multiplies (Game under Effects under Master)"},
    {"Music", 0.0f, 6.0206f, 0.5f, 0.5f, "a group above 0 dB lifts a quiet source"},
    {"Game", 0.0f, -80.0f, 1.0f, 0.0f, "-80 dB is exactly silent"},
    {"Unknown", 0.0f, 0.0f, 0.5f, 0.25f, "an unknown group plays through the root"},
};

class OutputLevelTest : public testing::TestWithParam<LevelCase>
{};

TEST_P(OutputLevelTest, SourceLevelIsVolumeTimesTheGroupChain)
{
    const LevelCase& c = GetParam();
    testing_support::LogCapture logs;
    AudioWorld world(BackendKind::Loopback);
    world.service.SetMixer(GameMixer());
    world.service.Mixer().SetFloat("Master", c.masterDb);
    // For "Unknown" the mixer refuses this write, so that case is left with the root's level and
    // the source's volume: 0.5 * 0.5 = 0.25.
    world.service.Mixer().SetFloat(c.group, c.groupDb);
    auto& source = world.AddSource(Tone(2.0f, 0.5f));
    source.SetOutputGroup(c.group);
    source.SetVolume(c.volume);
    source.SetLoop(true);
    source.Play();
    world.Step(3);
    EXPECT_NEAR(Peak(world.lastMix), c.expectedPeak, 2e-3f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, OutputLevelTest, testing::ValuesIn(kLevelCases));

TEST(AudioOutputTest, OneShotScalesAboveOneAreHeardAndVolumesAboveOneAreNot)
{
    AudioWorld world(BackendKind::Loopback);
    // No clip of its own: the one-shot brings its clip with it and takes only the volume from the
    // source.
    auto& source = world.AddSource(nullptr);
    // Volume is clamped to 1, while the scale given to PlayOneShot may exceed it.
    source.SetVolume(4.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetVolume(0.5f);
    source.PlayOneShot(Tone(1.0f, 0.2f), 2.0f);
    world.Step(2);
    EXPECT_NEAR(Peak(world.lastMix), 0.2f, 2e-3f) << "0.2 x volume 0.5 x scale 2";
}

TEST(AudioOutputTest, NothingIsHeardWithoutAListenerButPlaybackGoesOn)
{
    AudioWorld world(BackendKind::Loopback);
    auto& source = world.AddSource(Tone(2.0f, 0.5f));
    source.Play();
    // Only the output goes silent. The source's clock must keep running: 30 steps of 1/60 s bring
    // it to 0.5 s.
    world.listener->SetEnabled(false);
    world.Step(30);
    EXPECT_FLOAT_EQ(Peak(world.lastMix), 0.0f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    world.listener->SetEnabled(true);
    // The tone lasts 2 s, so it is still playing when the listener returns and must be heard at
    // full level without a new Play.
    world.Step(2);
    EXPECT_NEAR(Peak(world.lastMix), 0.5f, 2e-3f);
}

TEST(AudioOutputTest, TheListenerEnabledLastIsInChargeAndTwoAreReported)
{
    testing_support::LogCapture logs;
    AudioWorld world(BackendKind::Loopback);
    // The world already has a listener, so this one is the second to be enabled and takes over.
    auto& second = world.scene.CreateObject("Level ears").AddComponent<engine::AudioListener>();
    EXPECT_EQ(world.service.ListenerInCharge(), &second);
    EXPECT_LOG(logs, "audio", "2 audio listeners are enabled");
    // Disabling the one in charge hands control back to the listener that is still enabled.
    second.SetEnabled(false);
    EXPECT_EQ(world.service.ListenerInCharge(), world.listener);
}

TEST(AudioOutputTest, TheRecordedMixLastsAsLongAsTheRun)
{
    AudioWorld world(BackendKind::Loopback);
    world.Step(90);
    // Ninety steps of 1/60 s are 1.5 s. At 44100 Hz a step is 735 frames, so 66150 frames or
    // 132300 samples over two channels. Multiplying before dividing keeps the integer result
    // exact.
    EXPECT_EQ(world.recorded.size(), 2u * 44100u * 3u / 2u)
        << "1.5 s of stereo frames, none lost to rounding";
}

} // namespace
