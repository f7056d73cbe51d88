// The synthesiser's voice: a few oscillators (sine, triangle, saw, square, FM pair, noise) through
// an envelope and a filter. A note is one voice sounding one pitch for a while; the renderer adds
// its samples into a stereo buffer. In a loop the buffer wraps, so the end flows into the start.
// Everything here is deterministic: the same description gives the same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::synth {

enum class Wave
{
    Sine,
    Triangle,
    Saw,
    Square,
    Fm,
    Noise,
};

enum class FilterType
{
    None,
    LowPass,
    HighPass,
    BandPass,
};

struct Oscillator
{
    Wave m_wave = Wave::Sine;
    float m_gain = 1.0f;
    float m_detuneCents = 0.0f;
    /// Whole octaves above (or below, negative) the note.
    int m_octave = 0;
    /// Square waves: fraction of the period spent high, 0.05..0.95.
    float m_pulseWidth = 0.5f;
    /// FM: modulator frequency as a multiple of the carrier's.
    float m_fmRatio = 1.0f;
    /// FM: modulation index at the note's start, decaying towards m_fmSustain.
    float m_fmIndex = 0.0f;
    float m_fmSustain = 0.0f;
    /// FM: seconds for the index to fall by about 63 %.
    float m_fmDecaySeconds = 0.3f;
};

struct Envelope
{
    float m_attackSeconds = 0.005f;
    /// Time constant of the fall from full level to the sustain level.
    float m_decaySeconds = 0.2f;
    float m_sustain = 0.7f;
    /// Seconds to fall by 60 dB after the note ends.
    float m_releaseSeconds = 0.2f;
};

struct Filter
{
    FilterType m_type = FilterType::None;
    float m_cutoffHz = 20000.0f;
    /// Added to the cutoff as a multiple of the note's frequency.
    float m_keyTrack = 0.0f;
    /// Added to the cutoff at the note's start, fading with m_envDecaySeconds.
    float m_envAmountHz = 0.0f;
    float m_envDecaySeconds = 0.2f;
    float m_q = 0.707f;
};

struct Vibrato
{
    float m_rateHz = 0.0f;
    float m_depthCents = 0.0f;
    float m_delaySeconds = 0.0f;
};

struct VoiceDesc
{
    std::string m_name;
    std::vector<Oscillator> m_oscillators;
    Envelope m_envelope;
    Filter m_filter;
    Vibrato m_vibrato;
    float m_gain = 1.0f;
    /// -1 left .. +1 right.
    float m_pan = 0.0f;
    /// Notes start at this multiple of their pitch and glide to it over m_pitchGlideSeconds.
    float m_pitchStartRatio = 1.0f;
    float m_pitchGlideSeconds = 0.0f;
};

struct NoteEvent
{
    const VoiceDesc* m_voice = nullptr;
    double m_startSeconds = 0.0;
    /// How long the note is held; the release follows.
    double m_lengthSeconds = 0.1;
    float m_frequencyHz = 440.0f;
    /// With a glide, the pitch moves exponentially to m_frequencyEndHz over m_glideSeconds.
    float m_frequencyEndHz = 0.0f;
    float m_glideSeconds = 0.0f;
    float m_velocity = 1.0f;
    float m_pan = 0.0f;
    /// A held note of a loop: full level for the whole loop, no attack, release, glide or vibrato.
    bool m_hold = false;
    uint32_t m_seed = 1;
};

/// Interleaved stereo samples.
struct StereoBuffer
{
    std::vector<float> m_samples;
    int m_sampleRate = 44100;
    bool m_wraps = false;

    size_t Frames() const { return m_samples.size() / 2; }
};

/// Seconds a note sounds in total (held length plus release).
double NoteSpan(const NoteEvent& note);
/// Adds the note into the buffer (wrapping round in a looping buffer, cut at the end otherwise).
void RenderNote(const NoteEvent& note, StereoBuffer& out);

} // namespace engine::synth
