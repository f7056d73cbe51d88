/*
 * Drives sound once per frame in a fixed order: gains go to the voices, a back end that renders in
 * step produces its samples, then the sources free ended voices and start delayed ones. A volume
 * change is therefore heard in the same frame's mix, while a delayed voice is first rendered a
 * frame later. The lists hold plain pointers, so sources and listeners have to unregister before
 * they are destroyed.
 */
#include "engine/audio/audio_service.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend))
{}

AudioService::~AudioService() = default;

std::unique_ptr<AudioBackend> AudioService::OpenBackend(bool tryDevice, int sampleRate)
{
    std::string error;
    if (tryDevice)
    {
        if (auto device = OpenDeviceBackend(&error))
        {
            LogInfo("audio", device->Name(), "sound plays on the sound card");
            return device;
        }
        LogInfo("audio", "", "%s; the mixer runs on the loopback device", error.c_str());
    }
    if (auto loopback = OpenLoopbackBackend(sampleRate, &error))
    {
        return loopback;
    }
    LogWarning("audio", "", "%s; sound runs silent", error.c_str());
    return MakeSilentBackend(sampleRate);
}

void AudioService::SetMixer(AudioMixer mixer)
{
    _mixer = std::move(mixer);
    // The new number makes each source's cached group index stale, so GroupIndex looks the name up
    // again in the new mixer.
    ++_mixerGeneration;
}

void AudioService::OnFrameEnd(Engine& engine)
{
    _backend->SetOutputGain(_listeners.empty() ? 0.0f : 1.0f);
    for (AudioSource* source : _sources)
    {
        source->SyncGains(_mixer.GroupGain(source->GroupIndex(_mixer, _mixerGeneration)));
    }

    const double seconds = engine.GetTime().UnscaledDeltaTime();
    // The fraction of an output frame is carried over so that rounding does not add up to drift.
    // At 44100 Hz a step of 1/144 s is 306.25 frames: three calls render 306 and the fourth 307.
    _pendingFrames += seconds * _backend->SampleRate();
    const double whole = std::floor(_pendingFrames);
    _pendingFrames -= whole;
    if (whole > 0.0 && _backend->RendersInStep())
    {
        _backend->Render(static_cast<size_t>(whole), _mix);
        if (_tap)
        {
            _tap(_mix, _backend->SampleRate());
        }
    }

    // A source's voices may start here (delays), which never touches the list itself.
    for (AudioSource* source : _sources)
    {
        source->AfterRender(seconds);
    }
}

void AudioService::Register(AudioSource& source)
{
    _sources.push_back(&source);
}

void AudioService::Unregister(AudioSource& source)
{
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

void AudioService::Register(AudioListener& listener)
{
    _listeners.push_back(&listener);
    if (_listeners.size() > 1)
    {
        std::string names;
        for (const AudioListener* each : _listeners)
        {
            names += (names.empty() ? "" : ", ") + each->GetObject().Path();
        }
        LogWarning("audio", listener.GetObject().Path(),
                   "%zu audio listeners are enabled (%s); the last one enabled is in charge",
                   _listeners.size(), names.c_str());
    }
}

void AudioService::Unregister(AudioListener& listener)
{
    // The order of the others is kept, so when the listener in charge leaves, the one enabled
    // before it takes over.
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), &listener), _listeners.end());
}

} // namespace engine
