// Shared by the audio tests: an engine with the audio service on a chosen back end, and clips made
// on the spot (a steady tone is enough to read levels and positions from).
#pragma once

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace audio_test {

enum class BackendKind
{
    Silent,
    Loopback,
};

inline std::string BackendName(const testing::TestParamInfo<BackendKind>& info)
{
    return info.param == BackendKind::Silent ? "Silent" : "Loopback";
}

inline std::unique_ptr<engine::AudioBackend> MakeBackend(BackendKind kind)
{
    if (kind == BackendKind::Silent)
    {
        return engine::MakeSilentBackend();
    }
    std::string error;
    auto backend = engine::OpenLoopbackBackend(44100, &error);
    EXPECT_NE(backend, nullptr) << error;
    return backend;
}

/// A sine tone at the amplitude, `seconds` long.
inline engine::ClipPtr Tone(float seconds, float amplitude = 0.5f, float hz = 441.0f,
                            std::string name = "tone")
{
    std::vector<float> samples(static_cast<size_t>(seconds * 44100.0f));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = amplitude *
                     static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) / 44100.0));
    }
    return engine::AudioClip::FromFloat(std::move(name), 44100, 1, samples);
}

inline float Peak(const std::vector<float>& samples, size_t from = 0)
{
    float peak = 0.0f;
    for (size_t i = from; i < samples.size(); ++i)
    {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

/// An engine with the audio service, one scene, a listener, and a tap keeping the last frame's mix.
class AudioWorld
{
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit AudioWorld(BackendKind kind)
        : service(engine.AddService(std::make_unique<engine::AudioService>(MakeBackend(kind)),
                                    engine::AudioService::kPriority))
    {
        service.SetOutputTap([this](const std::vector<float>& mix, int) {
            lastMix = mix;
            recorded.insert(recorded.end(), mix.begin(), mix.end());
        });
        listener = &scene.CreateObject("Ears").AddComponent<engine::AudioListener>();
    }

    engine::AudioSource& AddSource(engine::ClipPtr clip, bool playOnAwake = false)
    {
        // Set up while inactive, as a scene builder does, so play-on-awake sees the clip.
        engine::SceneObject& object = scene.CreateObject("Source " + std::to_string(++_sources));
        object.SetActive(false);
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(playOnAwake);
        source.SetClip(std::move(clip));
        object.SetActive(true);
        return source;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame(kFrame);
        }
    }

    engine::Engine engine{1};
    engine::AudioService& service;
    engine::Scene& scene = engine.CreateScene("Audio");
    engine::AudioListener* listener = nullptr;
    std::vector<float> lastMix;
    std::vector<float> recorded;

private:
    int _sources = 0;
};

} // namespace audio_test
