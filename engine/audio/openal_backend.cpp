// OpenAL Soft behind the AudioBackend interface: every voice is one OpenAL source, relative to the
// listener at its position (the game's sounds are not placed in space). Clips are uploaded as
// stereo and played with direct channels, so a mono clip at gain 1 reaches both output channels at
// full level instead of OpenAL's panned 0.6.
#include "engine/audio/audio_backend.h"

#include "engine/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Passed to alSourcei as the name of a source setting, not as a value.
constexpr ALint kDirectChannels = AL_DIRECT_CHANNELS_SOFT;

// A voice moves between two places: Start puts it in _voices with a source, and Release takes it
// out and hands the source to _freeSources for the next Start. With a device, OpenAL mixes by
// itself as time passes; with a loopback, sound advances when Render asks for frames.
class OpenAlBackend final : public AudioBackend
{
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate)
        : _device(device), _context(context), _loopback(loopback), _sampleRate(sampleRate)
    {
        if (loopback)
        {
            _render =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
        }
    }

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    ~OpenAlBackend() override
    {
        // Sources go before buffers because OpenAL refuses to delete a buffer that a source still
        // holds. The context is then released as current before it is destroyed, and the device
        // closes last, once this context is gone from it.
        MakeCurrent();
        for (auto& [id, voice] : _voices)
        {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
        for (ALuint source : _freeSources)
        {
            alDeleteSources(1, &source);
        }
        for (auto& [clip, buffer] : _buffers)
        {
            alDeleteBuffers(1, &buffer.name);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    std::string Name() const override { return _loopback ? "OpenAL loopback" : "OpenAL device"; }
    bool RendersInStep() const override { return _loopback; }
    int SampleRate() const override { return _sampleRate; }

    VoiceId Start(const ClipPtr& clip, double startSeconds, bool loop, float gain, float pitch) override
    {
        if (!clip || clip->FrameCount() == 0)
        {
            return 0;
        }
        MakeCurrent();
        const ALuint buffer = BufferOf(clip);
        const ALuint source = TakeSource();
        if (buffer == 0 || source == 0)
        {
            return 0;
        }
        // A reused source still carries its last voice's settings, so loop, gain, pitch and offset
        // are all set again before it plays.
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
        alSourcef(source, AL_PITCH, std::max(0.0f, pitch));
        // OpenAL rejects an offset past the end, so the start is held to the last frame: a clip of
        // 44100 frames at 44100 Hz gives 44099 / 44100, just under one second.
        const double last = (static_cast<double>(clip->FrameCount()) - 1.0) / clip->SampleRate();
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(startSeconds, 0.0, last)));
        alSourcePlay(source);
        // Ids count up from 1, which leaves 0 for "no voice", and are not reused, so an id kept
        // after Release finds nothing instead of another voice's source.
        const VoiceId id = ++_lastId;
        _voices.emplace(id, Voice{source, clip});
        return id;
    }

    void Release(VoiceId id) override
    {
        const auto found = _voices.find(id);
        if (found == _voices.end())
        {
            return;
        }
        MakeCurrent();
        const ALuint source = found->second.source;
        alSourceStop(source);
        // Detaching the buffer lets BufferOf or ForgetDeadClips delete it later while this source
        // waits in the free list.
        alSourcei(source, AL_BUFFER, 0);
        _freeSources.push_back(source);
        _voices.erase(found);
    }

    void SetPaused(VoiceId id, bool paused) override
    {
        const ALuint source = SourceOf(id);
        if (source == 0)
        {
            return;
        }
        // Only a playing source pauses and only a paused one resumes. alSourcePlay on a stopped
        // source would start a finished sound again from its beginning.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING)
        {
            alSourcePause(source);
        }
        else if (!paused && state == AL_PAUSED)
        {
            alSourcePlay(source);
        }
    }

    void SetGain(VoiceId id, float gain) override
    {
        if (const ALuint source = SourceOf(id))
        {
            alSourcef(source, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
        }
    }

    void SetPitch(VoiceId id, float pitch) override
    {
        if (const ALuint source = SourceOf(id))
        {
            alSourcef(source, AL_PITCH, std::max(0.0f, pitch));
        }
    }

    void SetLoop(VoiceId id, bool loop) override
    {
        if (const ALuint source = SourceOf(id))
        {
            alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
    }

    void Seek(VoiceId id, double seconds) override
    {
        const auto found = _voices.find(id);
        // A stopped source would keep the offset for its next play, so a voice that has ended is
        // left alone. The State call also makes the context current for the alSourcef below.
        if (found == _voices.end() || State(id) == VoiceState::Stopped)
        {
            return;
        }
        const ClipPtr& clip = found->second.clip;
        const double last = (static_cast<double>(clip->FrameCount()) - 1.0) / clip->SampleRate();
        alSourcef(found->second.source, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(seconds, 0.0, last)));
    }

    VoiceState State(VoiceId id) const override
    {
        const ALuint source = SourceOf(id);
        if (source == 0)
        {
            return VoiceState::Stopped;
        }
        // A sound that reached its end stays in _voices until Release, yet reads as Stopped here,
        // as does an id that is not in the map.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
        {
            return VoiceState::Playing;
        }
        return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
    }

    double Position(VoiceId id) const override
    {
        const ALuint source = SourceOf(id);
        if (source == 0 || State(id) == VoiceState::Stopped)
        {
            return 0.0;
        }
        ALfloat seconds = 0.0f;
        alGetSourcef(source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void SetOutputGain(float gain) override
    {
        MakeCurrent();
        alListenerf(AL_GAIN, std::max(0.0f, gain));
    }

    void Render(size_t frames, std::vector<float>& out) override
    {
        if (!_loopback || _render == nullptr)
        {
            out.clear();
            return;
        }
        MakeCurrent();
        // Two floats per frame, left and right: 512 frames fill 1024 values. This must agree with
        // the stereo float format that OpenLoopbackBackend asks for.
        out.resize(frames * 2);
        _render(_device, out.data(), static_cast<ALCsizei>(frames));
        ForgetDeadClips();
    }

private:
    struct Voice
    {
        ALuint source;
        ClipPtr clip;
    };
    struct Buffer
    {
        std::weak_ptr<const AudioClip> clip;
        ALuint name;
    };

    // OpenAL's al calls act on whichever context is current, so this comes before them; other code
    // in the process may have made its own current meanwhile. The comparison skips the switch when
    // nothing would change.
    void MakeCurrent() const
    {
        if (alcGetCurrentContext() != _context)
        {
            alcMakeContextCurrent(_context);
        }
    }

    // Looking up a source also makes the context current, so callers can go straight on to al
    // calls. Unknown or released ids give 0, which the callers take as nothing to do.
    ALuint SourceOf(VoiceId id) const
    {
        const auto found = _voices.find(id);
        if (found == _voices.end())
        {
            return 0;
        }
        MakeCurrent();
        return found->second.source;
    }

    ALuint TakeSource()
    {
        if (!_freeSources.empty())
        {
            const ALuint source = _freeSources.back();
            _freeSources.pop_back();
            return source;
        }
        // Clears an error left by an earlier call, which the check below would otherwise blame on
        // alGenSources.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
        {
            if (!_warnedNoSource)
            {
                LogWarning("audio", Name(), "no OpenAL source left: %zu voices play at once", _voices.size());
                _warnedNoSource = true;
            }
            return 0;
        }
        // These settings stay with the source for its whole life, so they are made once here and
        // survive its trips through _freeSources.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcei(source, kDirectChannels, AL_TRUE);
        // OpenAL caps a source at AL_MAX_GAIN, which is 1 by default; without this line a gain
        // above 1 that kMaxGain allows would be cut back to 1.
        alSourcef(source, AL_MAX_GAIN, kMaxGain);
        return source;
    }

    ALuint BufferOf(const ClipPtr& clip)
    {
        const auto found = _buffers.find(clip.get());
        if (found != _buffers.end())
        {
            // The key is a bare address, and a new clip may be allocated where a dead one was. The
            // weak pointer tells them apart: if it no longer locks to this clip, the old upload is
            // deleted and a new one made.
            if (found->second.clip.lock() == clip)
            {
                return found->second.name;
            }
            alDeleteBuffers(1, &found->second.name);
            _buffers.erase(found);
        }
        std::vector<int16_t> stereo;
        const std::vector<int16_t>* data = &clip->Samples();
        if (clip->Channels() == 1)
        {
            // Mono samples 5, -3 become 5, 5, -3, -3. Stereo clips skip this and are uploaded from
            // their own storage.
            stereo.resize(clip->Samples().size() * 2);
            for (size_t i = 0; i < clip->Samples().size(); ++i)
            {
                stereo[2 * i] = stereo[2 * i + 1] = clip->Samples()[i];
            }
            data = &stereo;
        }
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        // The size is in bytes: 100 stereo frames are 200 samples, so 400 bytes. OpenAL copies the
        // data, so the local stereo vector may go when the function returns.
        alBufferData(name, AL_FORMAT_STEREO16, data->data(),
                     static_cast<ALsizei>(data->size() * sizeof(int16_t)), clip->SampleRate());
        if (alGetError() != AL_NO_ERROR)
        {
            LogError("audio", clip->Name(), "OpenAL refused the clip's samples; it stays silent");
            alDeleteBuffers(1, &name);
            return 0;
        }
        _buffers.emplace(clip.get(), Buffer{clip, name});
        return name;
    }

    // A clip whose last holder let go can no longer be playing (voices hold their clip).
    void ForgetDeadClips()
    {
        if (++_rendersSinceSweep < 256)
        {
            return;
        }
        _rendersSinceSweep = 0;
        for (auto it = _buffers.begin(); it != _buffers.end();)
        {
            if (it->second.clip.expired())
            {
                alDeleteBuffers(1, &it->second.name);
                it = _buffers.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    ALCdevice* _device;
    ALCcontext* _context;
    bool _loopback;
    int _sampleRate;
    LPALCRENDERSAMPLESSOFT _render = nullptr;
    VoiceId _lastId = 0;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<ALuint> _freeSources;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    int _rendersSinceSweep = 0;
    bool _warnedNoSource = false;
};

// Owns the device from here on: on failure it closes the device, writes the reason to error and
// returns null, so callers must not close it again. The error pointer must not be null.
std::unique_ptr<AudioBackend> MakeBackend(ALCdevice* device, const ALCint* attributes, bool loopback,
                                          std::string* error)
{
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
    {
        *error = "OpenAL could not create a context";
        if (context != nullptr)
        {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // The extension query needs a current context, so it follows the switch above. The loss is a
    // quieter sound, not a failure: 0.6 of full level is about -4.4 dB.
    if (alIsExtensionPresent("AL_SOFT_direct_channels") == AL_FALSE)
    {
        LogWarning("audio", "", "OpenAL lacks direct channels: sounds play panned, about 4 dB lower");
    }
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return std::make_unique<OpenAlBackend>(device, context, loopback, rate);
}

// Whether there is anything to play on: a sound server's socket or a sound card. Asking OpenAL
// without one fills the console with the sound libraries' complaints.
bool SoundOutputPresent()
{
    namespace fs = std::filesystem;
    // With an error_code, a folder that cannot be opened does not throw; directory_iterator then
    // equals the end and the loop below does not run.
    std::error_code error;
    if (std::getenv("PULSE_SERVER") != nullptr)
    {
        return true;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
    {
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
        {
            if (fs::exists(std::string(runtime) + socket, error))
            {
                return true;
            }
        }
    }
    for (const auto& entry : fs::directory_iterator("/dev/snd", error))
    {
        if (entry.path().filename().string().starts_with("pcm"))
        {
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<AudioBackend> OpenDeviceBackend(std::string* error)
{
    if (!SoundOutputPresent())
    {
        *error = "no sound card or sound server";
        return nullptr;
    }
    // OpenAL's own log only when asked for.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr)
    {
        *error = "no sound device opens";
        return nullptr;
    }
    return MakeBackend(device, nullptr, false, error);
}

std::unique_ptr<AudioBackend> OpenLoopbackBackend(int sampleRate, std::string* error)
{
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE)
    {
        *error = "OpenAL has no loopback device";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
    if (device == nullptr)
    {
        *error = "the OpenAL loopback device does not open";
        return nullptr;
    }
    // Pairs of key and value, closed by a 0. A loopback device has no hardware to take a format
    // from, so channels, sample type and rate are all stated.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    return MakeBackend(device, attributes, true, error);
}

} // namespace engine
