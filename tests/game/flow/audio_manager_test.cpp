// The music manager in a small main UI scene: four looping music sources, the game's mixer groups,
// the main listener, and a progress asset whose saved music volume the fades aim at.
#include "game/flow/audio_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_file.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/progress/player_data.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Gribo::AudioManager;

// Each step advances the engine by this much unscaled time, so 60 steps make one second of fade.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kSavedMusicDb = -6.0f;
// One second of fade, the frame its last step lands in, and the frame the sequence ends in (it
// pauses or stops its source then).
constexpr int kFadeFrames = 62;

// Four seconds of a 441 Hz sine. At 44100 samples a second one period is exactly 100 samples, so
// the clip holds whole periods and loops without a jump. The peak of 0.5 is what the recording
// test's expected level is worked out from.
engine::ClipPtr Tone(const char* name)
{
    std::vector<float> samples(44100 * 4);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] =
            0.5f * static_cast<float>(std::sin(6.283185307179586 * 441.0 * static_cast<double>(i) / 44100.0));
    }
    return engine::AudioClip::FromFloat(name, 44100, 1, samples);
}

class AudioManagerTest : public testing::Test
{
protected:
    // Builds the whole scene before the test body runs. The mixer must have its groups and the
    // sources their clips before the manager is added, because the manager receives them all
    // through its settings. Derived fixtures change only the fade length or the audio backend.
    explicit AudioManagerTest(float fadeSeconds = 1.0f, bool loopback = false)
    {
        std::string error;
        auto backend = loopback ? engine::OpenLoopbackBackend(44100, &error) : engine::MakeSilentBackend();
        service = &engine.AddService(std::make_unique<engine::AudioService>(std::move(backend)),
                                     engine::AudioService::kPriority);
        service->SetMixer(engine::AudioMixer({{"Master", ""},
                                              {"Effects", "Master"},
                                              {"Game", "Effects"},
                                              {"Music", "Master"},
                                              {"UI", "Master"}}));
        Gribo::PlayerData::Settings settings;
        // Differs from both 0 dB and the -80 dB floor, so a fade that ends at the saved volume
        // can't be mistaken for one that ends at a default or at silence.
        settings.m_musicVolumeDb = kSavedMusicDb;
        playerData = std::make_unique<Gribo::PlayerData>(settings);

        engine::SceneObject& root = scene.CreateObject("AudioManager");
        mainListener = &root.AddComponent<engine::AudioListener>();
        AudioManager::Settings manager;
        manager.m_audioListenerMain = mainListener;
        manager.m_audioSourceMusicMain = main = &AddMusic(root, "Main");
        manager.m_audioSourceMusicMap = map = &AddMusic(root, "Map");
        manager.m_audioSourceMusicCharacters = &AddMusic(root, "Characters");
        manager.m_audioSourceMusicOther = other = &AddMusic(root, "Other");
        manager.m_audioMixerMusic = &service->Mixer();
        manager.m_fadeDuration = fadeSeconds;
        manager.m_playerData = playerData.get();
        root.AddComponent<AudioManager>(manager);
        // The call is static and names no instance, so it has to follow the line that adds the
        // manager.
        AudioManager::SetListenerToMain();
    }

    engine::AudioSource& AddMusic(engine::SceneObject& root, const char* name)
    {
        auto& source = engine.CreateObject(name, &root.GetTransform()).AddComponent<engine::AudioSource>();
        // Without this a source could start by itself, and the IsPlaying checks would no longer
        // show what the manager did.
        source.SetPlayOnAwake(false);
        source.SetLoop(true);
        // All four sources play through the one "Music" group. A fade for one source therefore
        // moves the level of the others too, which is why the order in which fades end matters.
        source.SetOutputGroup("Music");
        source.SetClip(Tone(name));
        return source;
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame(kFrame);
        }
    }

    float Db(const char* parameter) const
    {
        // 999 is no level the tests expect, so a lookup that writes nothing also fails the
        // comparison made by the caller.
        float value = 999.0f;
        EXPECT_TRUE(service->Mixer().GetFloat(parameter, value));
        return value;
    }

    // The order of these members matters: the scene's initialiser calls the engine, so the engine
    // must be declared first. The service and source pointers are borrowed from objects the engine
    // holds.
    engine::Engine engine{1};
    engine::Scene& scene = engine.CreateScene("MainUI");
    engine::AudioService* service = nullptr;
    std::unique_ptr<Gribo::PlayerData> playerData;
    engine::AudioListener* mainListener = nullptr;
    engine::AudioSource* main = nullptr;
    engine::AudioSource* map = nullptr;
    engine::AudioSource* other = nullptr;
};

TEST_F(AudioManagerTest, HomeToMapAndBackPausesTheHomeMusicAndResumesItWhereItWas)
{
    AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::StartAtLevel);
    EXPECT_FLOAT_EQ(Db("Music"), kSavedMusicDb);
    Step(30);
    AudioManager::StopMusic(AudioManager::Source::Main, AudioManager::FadeOption::Pause);
    Step(30);
    // The level only has to be below -9 dB here, which shows that the fade is under way without
    // fixing the shape of its curve.
    EXPECT_LT(Db("Music"), kSavedMusicDb - 3.0f) << "halfway down";
    EXPECT_TRUE(main->IsPlaying());
    // The 30 frames already stepped count towards the same fade, so only the remaining 32 are run.
    Step(kFadeFrames - 30);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_FALSE(main->IsPlaying()) << "paused at the end of the fade";
    const float pausedAt = main->Time();
    // The source played for 30 frames before the fade and went on playing during it: about 90 to
    // 92 frames, or 1.50 to 1.53 seconds.
    EXPECT_NEAR(pausedAt, 1.5f, 0.05f);

    AudioManager::PlayMusic(AudioManager::Source::Map, AudioManager::PlayOption::FadeIn);
    Step(kFadeFrames);
    EXPECT_NEAR(Db("Music"), kSavedMusicDb, 1e-4f);
    AudioManager::StopMusic(AudioManager::Source::Map, AudioManager::FadeOption::Pause);
    Step(kFadeFrames);
    EXPECT_NEAR(main->Time(), pausedAt, 1e-4f) << "a paused source does not move";

    AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::FadeIn);
    EXPECT_TRUE(main->IsPlaying());
    // Read before any further step, so the position can't have moved on: a restart would show 0
    // here, not about 1.5.
    EXPECT_NEAR(main->Time(), pausedAt, 1e-4f) << "un-paused, not restarted";
    Step(kFadeFrames);
    EXPECT_NEAR(Db("Music"), kSavedMusicDb, 1e-4f);
}

// A music change made while an older fade-out is still running.
struct NewerMusic
{
    const char* name;
    AudioManager::Source source;
    // A plain function pointer is enough because the lambdas below capture nothing, and it lets
    // the table stay constexpr. The source is passed in so that the same row can also say which
    // source must be playing.
    void (*start)(AudioManager::Source);
};

constexpr NewerMusic kNewerMusic[] = {
    {"MapFadesInOverTheHomeFadeOut", AudioManager::Source::Map,
     [](AudioManager::Source s) { AudioManager::PlayMusic(s, AudioManager::PlayOption::FadeIn); }},
    {"LevelMusicStartsDirect", AudioManager::Source::Other,
     [](AudioManager::Source s) { AudioManager::PlayMusicDirect(s); }},
    {"LevelMusicStartsAtLevel", AudioManager::Source::Other,
     [](AudioManager::Source s) { AudioManager::PlayMusic(s, AudioManager::PlayOption::StartAtLevel); }},
};

class AudioManagerNewerMusicTest : public AudioManagerTest, public testing::WithParamInterface<NewerMusic>
{};

// The older fade would otherwise go on writing the parameter and end at -80 dB over the new music.
TEST_P(AudioManagerNewerMusicTest, EndsTheOlderFadeWhoseSourceIsStillPaused)
{
    AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::StartAtLevel);
    AudioManager::StopMusic(AudioManager::Source::Main, AudioManager::FadeOption::Pause);
    // Half of the one-second fade, so the older sequence is still running and has not yet paused
    // its source when the newer music starts.
    Step(30);
    const float pausedAt = main->Time();
    GetParam().start(GetParam().source);
    // No step lies between the start of the new music and this check, so the pause has to happen
    // inside that call and not in a later frame.
    EXPECT_FALSE(main->IsPlaying()) << "the ended fade-out pauses its source at once";
    // One row starts Map and the other two start Other, so the source to look at depends on the
    // row.
    EXPECT_TRUE(GetParam().source == AudioManager::Source::Map ? map->IsPlaying() : other->IsPlaying());
    // Runs long enough for the older fade to have reached its end as well. Had it survived, the
    // level would be near -80 dB and not the saved -6 dB.
    Step(kFadeFrames);
    EXPECT_NEAR(Db("Music"), kSavedMusicDb, 1e-4f);
    EXPECT_NEAR(main->Time(), pausedAt, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Fades, AudioManagerNewerMusicTest, testing::ValuesIn(kNewerMusic),
                         [](const testing::TestParamInfo<NewerMusic>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(AudioManagerTest, FadesRunInRealTimeWhileTheGameIsPaused)
{
    AudioManager::PlayMusicDirect(AudioManager::Source::Other);
    EXPECT_FLOAT_EQ(Db("Music"), kSavedMusicDb);
    // Scaled time now stands still while Step goes on feeding real frames, so the fade can finish
    // only if it counts unscaled time.
    engine.GetTime().SetTimeScale(0.0f);
    AudioManager::StopMusic(AudioManager::Source::Other, AudioManager::FadeOption::Stop);
    Step(kFadeFrames);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_FLOAT_EQ(other->Time(), 0.0f) << "stopped, not paused";
}

TEST_F(AudioManagerTest, PauseScreenOnThenOffLeavesTheGameGroupAtExactlyZeroDecibels)
{
    // A starting value that is neither 0 nor -80 shows that leaving the pause screen sets 0 dB and
    // does not restore the earlier level.
    service->Mixer().SetFloat("Game", -12.3f);
    AudioManager::PauseScreen(true);
    EXPECT_FLOAT_EQ(Db("Game"), -80.0f);
    AudioManager::PauseScreen(false);
    // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ, because the result must be exactly zero,
    // with no rounding left over from a conversion.
    EXPECT_EQ(Db("Game"), 0.0f);
}

TEST_F(AudioManagerTest, StopMusicRefusesNoneAndLeavesASilentSourceAlone)
{
    testing_support::LogCapture logs;
    AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::StartAtLevel);
    AudioManager::StopMusic(AudioManager::Source::Main, AudioManager::FadeOption::None);
    // The whole message is matched to the letter, its spelling included, so any edit to the text
    // in the manager has to be made here too.
    EXPECT_EQ(logs.CountExact("<b>AudioManager.StopMusic()</b> > FadeOtion ne peut être à None."), 1);
    // Map was never started. Since the sources share one parameter, a fade begun for it would drag
    // the Main music, which is playing, down to -80 dB.
    AudioManager::StopMusic(AudioManager::Source::Map, AudioManager::FadeOption::Stop);
    Step(kFadeFrames);
    EXPECT_FLOAT_EQ(Db("Music"), kSavedMusicDb) << "no fade started";
    EXPECT_TRUE(main->IsPlaying());
}

TEST_F(AudioManagerTest, ListenersHandOverAsScenesComeAndGo)
{
    EXPECT_EQ(service->ListenerInCharge(), mainListener);
    // Home to map: the state machine disables the listener in charge, the map brings its own.
    AudioManager::DisableListener();
    EXPECT_EQ(service->ListenerInCharge(), nullptr);
    engine::Scene& mapScene = engine.CreateScene("Map");
    auto& mapListener = mapScene.CreateObject("Camera").AddComponent<engine::AudioListener>();
    // Registering the new listener makes it the one that the next DisableListener call acts on, as
    // the checks after that call show.
    AudioManager::SetCurrentAudioListener(&mapListener);
    EXPECT_EQ(service->ListenerInCharge(), &mapListener);
    // Back home: the map's listener goes, the main one comes back.
    AudioManager::DisableListener();
    EXPECT_FALSE(mapListener.IsEnabled());
    AudioManager::SetListenerToMain();
    EXPECT_TRUE(mainListener->IsEnabled());
    EXPECT_EQ(service->ListenerInCharge(), mainListener);
}

class AudioManagerInstantFadeTest : public AudioManagerTest
{
protected:
    AudioManagerInstantFadeTest() : AudioManagerTest(0.0f) {}
};

TEST_F(AudioManagerInstantFadeTest, AFadeOfNoDurationTakesNoStepButStillPausesOrStops)
{
    AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::StartAtLevel);
    // A second source started at level leaves the first one playing, so each can then be ended in
    // a different way.
    AudioManager::PlayMusic(AudioManager::Source::Map, AudioManager::PlayOption::StartAtLevel);
    Step(10);
    AudioManager::StopMusic(AudioManager::Source::Main, AudioManager::FadeOption::Pause);
    AudioManager::StopMusic(AudioManager::Source::Map, AudioManager::FadeOption::Stop);
    // Checked with no step in between: with a fade of no duration, the pause or stop is done
    // within the StopMusic call itself.
    EXPECT_FALSE(main->IsPlaying());
    // Ten frames are about 0.17 seconds of playback, so a position above 0.1 can't come from a
    // source that was rewound.
    EXPECT_GT(main->Time(), 0.1f) << "paused where it was";
    EXPECT_FALSE(map->IsPlaying());
    EXPECT_FLOAT_EQ(map->Time(), 0.0f);
    EXPECT_FLOAT_EQ(Db("Music"), kSavedMusicDb) << "no step, so the parameter keeps its value";
    // Moves the parameter away from the saved volume, so that a fade-in that wrote even one step
    // would show.
    service->Mixer().SetFloat("Music", -30.0f);
    AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::FadeIn);
    EXPECT_FLOAT_EQ(Db("Music"), -30.0f);
}

class AudioManagerRecordingTest : public AudioManagerTest
{
protected:
    AudioManagerRecordingTest() : AudioManagerTest(1.0f, true) {}
};

// Root mean square of a time window, on a scale where full 16-bit amplitude is 1. The clip must be
// interleaved stereo, hence the factor 2: at 44100 Hz, 0.1 seconds is frame 4410 and so index
// 8820. The end is clamped to the clip, but the window must start before that end, or the division
// has no samples to average.
double Rms(const engine::AudioClip& clip, double fromSeconds, double toSeconds)
{
    const auto& s = clip.Samples();
    const auto from = static_cast<size_t>(fromSeconds * clip.SampleRate()) * 2;
    const auto to = std::min(s.size(), static_cast<size_t>(toSeconds * clip.SampleRate()) * 2);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        sum += (s[i] / 32767.0) * (s[i] / 32767.0);
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST_F(AudioManagerRecordingTest, TheRecordedMusicRisesWithTheFadeIn)
{
    testing_support::TempDir dir;
    engine::WavWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir.File("run.wav"), 44100, 2, &error)) << error;
    // The tap holds a reference to the local writer, while the service belongs to the fixture and
    // outlives it. The tap must therefore be removed before the writer is closed and goes out of
    // scope.
    service->SetOutputTap([&](const std::vector<float>& mix, int) { writer.Write(mix); });
    // Raises the fade's target from -6 dB to 0 dB, so the tone ends at the amplitude it was made
    // with.
    playerData->p_musicVolume(0.0f);
    // Starts the recording from silence; otherwise the fade-in would have no rise to measure.
    service->Mixer().SetFloat("Music", -80.0f);
    AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::FadeIn);
    // One second of fade and half a second at full level, which gives the 1.5-second file checked
    // below.
    Step(90);
    service->SetOutputTap(nullptr);
    ASSERT_TRUE(writer.Close());

    const engine::ClipPtr run = engine::ReadWavFile(dir.File("run.wav"), &error);
    ASSERT_NE(run, nullptr) << error;
    EXPECT_NEAR(run->LengthSeconds(), 1.5, 1e-3);
    const double start = Rms(*run, 0.0, 0.1);
    const double middle = Rms(*run, 0.45, 0.55);
    // Begins 0.1 seconds after the fade's nominal end, so no part of the rise lowers this average.
    const double end = Rms(*run, 1.1, 1.5);
    EXPECT_LT(start, 0.1 * end);
    EXPECT_GT(middle, 2.0 * start);
    EXPECT_LT(middle, end);
    // The RMS of a sine is its peak divided by the square root of 2: 0.5 / 1.414 is about 0.354.
    EXPECT_NEAR(end, 0.5 / std::sqrt(2.0), 0.01) << "at 0 dB the tone comes out as it is";
}

} // namespace
