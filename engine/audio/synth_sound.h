// A sound for the synthesiser: notes of voices laid out in time, an optional reverb, and how the
// result is finished (peak level, mono or stereo, looping). RenderSound turns it into a clip.
// A looping sound is rendered round a circle: the tails of the last notes and of the reverb ring
// into the start, so the loop point has no click.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_voice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::synth {

/// Raise it with every change that alters what the synthesiser renders: cached banks made by an
/// older synthesiser are then rendered again.
constexpr uint64_t kSynthVersion = 1;

struct ReverbDesc
{
    /// 0 dry .. 1 wet.
    float m_mix = 0.0f;
    /// Feedback of the combs, 0..0.98: longer tails when higher.
    float m_room = 0.8f;
    /// High-frequency loss in the tail, 0..1.
    float m_damp = 0.3f;
};

struct SoundDesc
{
    std::string m_name;
    int m_channels = 1;
    bool m_loop = false;
    /// 0: up to the end of the last note (and the reverb's tail). Required for loops.
    double m_durationSeconds = 0.0;
    /// The rendered sound is scaled so that its loudest sample reaches this level.
    float m_peak = 0.8f;
    ReverbDesc m_reverb;
    std::vector<NoteEvent> m_notes;
    /// Keeps the voices the notes point at alive.
    std::vector<std::shared_ptr<const VoiceDesc>> m_voices;
};

/// A note of the voice, with the voice's own pitch drop (kicks, toms, blips) applied.
NoteEvent MakeNote(const VoiceDesc& voice, double startSeconds, double lengthSeconds, float frequencyHz,
                   float velocity);

/// The length of the rendered sound in frames, known without rendering it.
size_t SoundFrames(const SoundDesc& sound, int sampleRate);

/// Renders the sound; also returns the peak before scaling through *rawPeak when given.
ClipPtr RenderSound(const SoundDesc& sound, int sampleRate, float* rawPeak = nullptr);

/// The notes of one run of time of a sound, rendered on their own (on another thread, say).
struct PartialRender
{
    /// Where the buffer starts in the sound, in frames (negative: before its start).
    long long m_offsetFrames = 0;
    StereoBuffer m_buffer;
};

/// How many runs of time the sound's notes are worth splitting into (1 for short sounds and for
/// sounds with held notes). Depends only on the description, so the result is the same everywhere.
size_t PartsWorthRendering(const SoundDesc& sound);
/// Renders the notes that start in run `part` of `parts` equal runs of the sound's length.
PartialRender RenderPart(const SoundDesc& sound, int sampleRate, size_t part, size_t parts);
/// Sums the runs into the sound (wrapping round a loop), adds the reverb, fades a cut end, mixes
/// down to mono when asked and scales to the peak.
ClipPtr MixParts(const SoundDesc& sound, int sampleRate, std::vector<PartialRender> parts,
                 float* rawPeak = nullptr);

} // namespace engine::synth
