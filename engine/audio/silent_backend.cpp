/*
 * Plays sounds without producing any: Render writes zeros, yet voices start, advance, loop and end
 * as if heard. Time moves only in Render, by the number of frames asked for, so a playing voice
 * stands still between calls. Start sets a voice up, Render advances it and may stop it, and State
 * and Position read what Render left. A stopped voice stays in the map until Release, which keeps
 * its node for a later Start.
 */
#include "engine/audio/audio_backend.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Keeps each voice's position by the same rules as the OpenAL mixer: the position moves by
// pitch * clipRate / outputRate clip frames per output frame; a voice that does not loop stops at
// the end of its clip and reads 0 afterwards.
class SilentBackend final : public AudioBackend
{
public:
    explicit SilentBackend(int sampleRate) : _sampleRate(sampleRate) {}

    std::string Name() const override { return "silent"; }
    bool RendersInStep() const override { return true; }
    int SampleRate() const override { return _sampleRate; }

    VoiceId Start(const ClipPtr& clip, double startSeconds, bool loop, float, float pitch) override
    {
        if (!clip || clip->FrameCount() == 0)
        {
            return 0;
        }
        const VoiceId id = ++_lastId;
        Voice& voice = NewVoice(id);
        voice.clip = clip;
        voice.loop = loop;
        voice.pitch = pitch;
        voice.state = VoiceState::Playing;
        // Comes after voice.clip is set, because the seek reads the clip's frame count and rate.
        SeekVoice(voice, startSeconds);
        return id;
    }

    void Release(VoiceId id) override
    {
        auto node = _voices.extract(id);
        if (!node.empty())
        {
            // The reset drops the clip, so a spare node does not keep it alive, and gives the next
            // voice default values.
            node.mapped() = Voice{};
            _spareVoices.push_back(std::move(node));
        }
    }

    void SetPaused(VoiceId id, bool paused) override
    {
        // A voice that has ended stays ended: without the Stopped check, unpausing would make it
        // play again from frame 0.
        if (Voice* voice = Find(id); voice != nullptr && voice->state != VoiceState::Stopped)
        {
            voice->state = paused ? VoiceState::Paused : VoiceState::Playing;
        }
    }

    void SetGain(VoiceId, float) override {}

    void SetPitch(VoiceId id, float pitch) override
    {
        if (Voice* voice = Find(id))
        {
            voice->pitch = pitch;
        }
    }

    void SetLoop(VoiceId id, bool loop) override
    {
        if (Voice* voice = Find(id))
        {
            voice->loop = loop;
        }
    }

    void Seek(VoiceId id, double seconds) override
    {
        if (Voice* voice = Find(id); voice != nullptr && voice->state != VoiceState::Stopped)
        {
            SeekVoice(*voice, seconds);
        }
    }

    VoiceState State(VoiceId id) const override
    {
        const auto found = _voices.find(id);
        return found == _voices.end() ? VoiceState::Stopped : found->second.state;
    }

    double Position(VoiceId id) const override
    {
        const auto found = _voices.find(id);
        if (found == _voices.end() || found->second.state == VoiceState::Stopped)
        {
            return 0.0;
        }
        return found->second.frame / found->second.clip->SampleRate();
    }

    void SetOutputGain(float) override {}

    void Render(size_t frames, std::vector<float>& out) override
    {
        out.assign(frames * 2, 0.0f);
        for (auto& [id, voice] : _voices)
        {
            if (voice.state != VoiceState::Playing)
            {
                continue;
            }
            const double length = static_cast<double>(voice.clip->FrameCount());
            // For example, 512 output frames at pitch 2, with the clip at 22050 Hz and the output
            // at 44100 Hz, advance 512 * 2 * 22050 / 44100 = 512 clip frames.
            voice.frame += static_cast<double>(frames) * voice.pitch * voice.clip->SampleRate() / _sampleRate;
            if (voice.frame < length)
            {
                continue;
            }
            if (voice.loop)
            {
                // A remainder rather than one subtraction, since a short clip may pass its end
                // several times in one call: length 1000 and frame 2300 give 300.
                voice.frame = std::fmod(voice.frame, length);
            }
            else
            {
                voice.frame = 0.0;
                voice.state = VoiceState::Stopped;
            }
        }
    }

private:
    struct Voice
    {
        ClipPtr clip;
        double frame = 0.0;
        float pitch = 1.0f;
        bool loop = false;
        VoiceState state = VoiceState::Stopped;
    };

    Voice* Find(VoiceId id)
    {
        const auto found = _voices.find(id);
        return found == _voices.end() ? nullptr : &found->second;
    }

    static void SeekVoice(Voice& voice, double seconds)
    {
        // The result is held between 0 and the last frame: in a clip of 1000 frames at 1000 Hz, 5
        // seconds gives 999. Start refuses empty clips, so last is at least 0.
        const double frame = std::max(0.0, seconds) * voice.clip->SampleRate();
        const double last = static_cast<double>(voice.clip->FrameCount()) - 1.0;
        voice.frame = std::min(frame, last);
    }

    // A released voice's node is kept for the next one, so a sound played again and again (a
    // block's vanish, a knock) allocates nothing once the game has warmed up.
    Voice& NewVoice(VoiceId id)
    {
        if (_spareVoices.empty())
        {
            return _voices[id];
        }
        auto node = std::move(_spareVoices.back());
        _spareVoices.pop_back();
        // An extracted node's key may be changed in place. The id is new, so insert finds no
        // duplicate and position points at this node.
        node.key() = id;
        return _voices.insert(std::move(node)).position->second;
    }

    int _sampleRate;
    VoiceId _lastId = 0;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<std::unordered_map<VoiceId, Voice>::node_type> _spareVoices;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend(int sampleRate)
{
    return std::make_unique<SilentBackend>(sampleRate);
}

} // namespace engine
