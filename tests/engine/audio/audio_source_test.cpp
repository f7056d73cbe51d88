// Playback rules of sources, run on the silent back end and on the loopback device alike: the two
// must agree, since headless runs and tests rely on the silent one keeping the same state.
#include "audio_test_support.h"

#include "engine/core/scene_object.h"

namespace {

using audio_test::AudioWorld;
using audio_test::BackendKind;
using audio_test::Tone;

class AudioSourceTest : public testing::TestWithParam<BackendKind>
{
protected:
    // Every test gets a fresh world on each back end, so no source, position or recorded mix
    // carries over.
    AudioWorld world{GetParam()};
};

// One frame of real time, which positions are compared against.
constexpr float kFrameTolerance = 1.0f / 60.0f + 1e-3f;

TEST_P(AudioSourceTest, TimeFollowsRealTimeAndPitchNotTheTimeScale)
{
    auto& source = world.AddSource(Tone(4.0f));
    source.SetPitch(1.5f);
    source.Play();
    world.engine.GetTime().SetTimeScale(0.0f);
    // 60 frames of 1/60 s make one real second, which pitch 1.5 turns into 1.5 s of clip. A source
    // driven by scaled time would still stand at 0 here.
    world.Step(60);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.5f, 1e-3f);
}

TEST_P(AudioSourceTest, AClipThatDoesNotLoopEndsAndALoopWrapsRound)
{
    auto& once = world.AddSource(Tone(0.5f));
    auto& looped = world.AddSource(Tone(0.5f));
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    // 45 frames are 0.75 s, past the end of both clips. The single play stops and rewinds to 0,
    // while the loop carries the excess over: 0.75 - 0.5 = 0.25.
    world.Step(45);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_FLOAT_EQ(once.Time(), 0.0f);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 0.25f, 1e-3f);
}

TEST_P(AudioSourceTest, PauseKeepsThePositionAndUnPauseOrPlayResumesFromIt)
{
    auto& source = world.AddSource(Tone(4.0f));
    source.Play();
    world.Step(30);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // These 30 paused frames must add nothing: the position stays at 0.5, and the 30 frames after
    // UnPause bring it to 1.0, not 1.5.
    world.Step(30);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    source.UnPause();
    world.Step(30);
    EXPECT_NEAR(source.Time(), 1.0f, 1e-3f);
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.0f, 1e-3f) << "Play on a paused source resumes instead of restarting";
}

TEST_P(AudioSourceTest, UnPauseDoesNotStartAStoppedSource)
{
    auto& source = world.AddSource(Tone(1.0f));
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Stop();
    // The first UnPause met a source that had never played; this one meets a source that played
    // and was stopped, which must not count as paused either.
    source.UnPause();
    world.Step();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, PlayDelayedCountsAsPlayingWhileItWaits)
{
    auto& source = world.AddSource(Tone(2.0f));
    source.PlayDelayed(0.5f);
    // 20 frames are 0.33 s, still inside the 0.5 s delay, so the position is exactly 0. After 40
    // more, 1.0 s has passed and 0.5 s of it was played; the wider tolerance accepts a start up to
    // a frame off.
    world.Step(20);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    world.Step(40);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, kFrameTolerance);
}

TEST_P(AudioSourceTest, ATimeSetBeforePlayIsWherePlayStarts)
{
    auto& source = world.AddSource(Tone(2.0f));
    source.SetTime(1.25f);
    source.Play();
    world.Step(15);
    EXPECT_NEAR(source.Time(), 1.5f, 1e-3f);
    source.Stop();
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_P(AudioSourceTest, OneShotsCountAsPlayingAndFollowPauseAndStop)
{
    auto& source = world.AddSource(Tone(2.0f));
    source.PlayOneShot(Tone(1.0f, 0.5f, 441.0f, "shot"), 2.0f);
    EXPECT_TRUE(source.IsPlaying()) << "a one-shot alone makes the source play";
    EXPECT_FLOAT_EQ(source.Time(), 0.0f) << "time is the main clip's";
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(Tone(0.25f, 0.5f, 441.0f, "short"));
    // 20 frames are 0.33 s, enough to outlast the 0.25 s shot.
    world.Step(20);
    EXPECT_FALSE(source.IsPlaying()) << "a finished one-shot leaves the source idle";
}

TEST_P(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsAgain)
{
    auto& source = world.AddSource(Tone(2.0f), true);
    world.Step(30);
    EXPECT_TRUE(source.IsPlaying());
    source.GetObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Activating again counts as a new awake: play starts from 0, not from the 0.5 s reached
    // before.
    source.GetObject().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_P(AudioSourceTest, ADifferentClipStopsTheMainClip)
{
    auto& source = world.AddSource(Tone(2.0f));
    source.Play();
    world.Step(10);
    // The new clip has the same length, so it is the change of clip that must stop playback.
    source.SetClip(Tone(2.0f, 0.5f, 441.0f, "other"));
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest,
                         testing::Values(BackendKind::Silent, BackendKind::Loopback),
                         audio_test::BackendName);

} // namespace
