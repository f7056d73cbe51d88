/*
 * Renders one note by adding it to a stereo buffer, so the caller clears the buffer first and
 * several notes can share it. NoteRenderer works in short blocks: it updates pitch and filter,
 * sums the oscillators, filters the sum, then applies envelope, level and pan sample by sample.
 * Oscillator, filter and envelope state runs on from block to block, so blocks must be made in
 * order. A held note has no envelope; its pitches and noise are fitted to the buffer's length so
 * that they repeat there.
 */
#include "engine/audio/synth_voice.h"

#include "engine/audio/synth_filter.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMinAttackSeconds = 0.002f;
// Coefficients of a moving filter are refreshed this often (samples).
constexpr int kFilterRefresh = 16;

// Removes most of the aliasing of the saw and square edges (polynomial band-limited step).
float PolyBlep(double phase, double step)
{
    // Just after a jump the correction goes from -1 to 0, and just before it from 0 to 1.
    // SetIncrements caps the step at 0.5, so the two ranges cannot overlap; with a step of 0
    // neither branch is taken and nothing is divided by it.
    if (phase < step)
    {
        const double t = phase / step;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (phase > 1.0 - step)
    {
        const double t = (phase - 1.0) / step;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// Sine by table with linear interpolation: about 100 dB clean, and far cheaper than std::sin.
class SineTable
{
public:
    // Must stay a power of two: the index is wrapped with a bit mask.
    static constexpr int kSize = 4096;

    SineTable()
    {
        // One entry more than a turn, so that interpolating from the last index can read its
        // neighbour.
        for (int i = 0; i <= kSize; ++i)
        {
            _values[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        }
    }

    /// phase in turns, any value.
    float operator()(double phase) const
    {
        const double turns = phase * kSize;
        auto whole = static_cast<long long>(turns);
        // The cast truncates towards zero, so negative values need one step down. For turns = -0.5
        // whole becomes -1, frac 0.5 and the masked index 4095. FM can push the phase below zero.
        whole -= turns < static_cast<double>(whole) ? 1 : 0;
        const auto frac = static_cast<float>(turns - static_cast<double>(whole));
        const auto index = static_cast<size_t>(whole & (kSize - 1));
        return _values[index] + (_values[index + 1] - _values[index]) * frac;
    }

private:
    float _values[kSize + 1];
};

// Built on first use; C++ makes that initialisation happen once even when several threads render.
const SineTable& Sine()
{
    static const SineTable kTable;
    return kTable;
}

// The result depends on x alone, so a held note can get the same noise again at the same loop
// position.
uint32_t HashNoise(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float ToUnit(uint32_t bits)
{
    // Keeps 24 bits, which a float holds exactly; the result runs from -1 up to just under 1.
    return static_cast<float>(bits >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// What an oscillator carries from one block to the next. Phases are in turns, from 0 up to but not
// including 1.
struct OscState
{
    const Oscillator* osc;
    double multiplier;
    double phase = 0.0;
    double modPhase = 0.0;
    /// Phase advance per sample (turns), refreshed whenever the pitch moves.
    double increment = 0.0;
    /// FM: the decaying part of the index, multiplied by fmFactor every sample.
    double fmExcess = 0.0;
    double fmFactor = 1.0;
};

// The envelope, advanced sample by sample with multiplications instead of exponentials.
class EnvelopeState
{
public:
    // Decay is a time constant: the part above sustain falls to 1/e in that time. Release falls to
    // about 0.001 (e to the power -6.9) over its full time. The minimum times also prevent
    // division by zero.
    EnvelopeState(const Envelope& env, double lengthSeconds, int rate)
        : _sustain(env.m_sustain),
          _attackFrames(
              std::max(1.0, static_cast<double>(std::max(kMinAttackSeconds, env.m_attackSeconds)) * rate)),
          _lengthFrames(lengthSeconds * rate),
          _decayFactor(std::exp(-1.0 / (std::max(1e-3f, env.m_decaySeconds) * rate))),
          _releaseFactor(std::exp(-6.9 / (std::max(kMinAttackSeconds, env.m_releaseSeconds) * rate)))
    {}

    // Must be called once per sample. Attack is linear: over 96 frames, frame 48 gives 0.5. Decay
    // starts from 1, so it joins the attack without a step.
    float Next()
    {
        double level;
        if (_frame < _attackFrames && _frame < _lengthFrames)
        {
            level = _frame / _attackFrames;
        }
        else if (_frame < _lengthFrames)
        {
            level = _sustain + (1.0 - _sustain) * _decayPart;
            _decayPart *= _decayFactor;
        }
        else
        {
            // The starting level is taken once, from wherever the note had got to. A note of 48
            // frames with an attack of 96 releases from 0.5, not from the sustain level.
            if (!_releasing)
            {
                _releasing = true;
                _releaseLevel = _frame < _attackFrames ? _frame / _attackFrames
                                                       : _sustain + (1.0 - _sustain) * _decayPart;
            }
            level = _releaseLevel;
            _releaseLevel *= _releaseFactor;
        }
        _frame += 1.0;
        return static_cast<float>(level);
    }

private:
    double _sustain;
    double _attackFrames;
    double _lengthFrames;
    double _decayFactor;
    double _releaseFactor;
    double _frame = 0.0;
    double _decayPart = 1.0;
    double _releaseLevel = 0.0;
    bool _releasing = false;
};

class NoteRenderer
{
public:
    NoteRenderer(const NoteEvent& note, StereoBuffer& out)
        : _note(note), _voice(*note.m_voice), _out(out), _rate(out.m_sampleRate)
    {
        for (const Oscillator& osc : _voice.m_oscillators)
        {
            // Octave -1 with no detune gives 0.5, half the note's frequency.
            const double multiplier = std::pow(2.0, osc.m_octave + osc.m_detuneCents / 1200.0);
            OscState state{&osc, multiplier};
            // The FM index is in radians and the sine table takes turns, hence the division. Only
            // the part above the sustained index decays.
            state.fmExcess = (osc.m_fmIndex - osc.m_fmSustain) / kTwoPi;
            state.fmFactor = std::exp(-1.0 / (std::max(1e-3f, osc.m_fmDecaySeconds) * out.m_sampleRate));
            _oscs.push_back(state);
        }
        _noise = note.m_seed * 2654435761U + 12345U;
    }

    void Run()
    {
        const size_t frames = _out.Frames();
        if (frames == 0 || _oscs.empty())
        {
            return;
        }
        const size_t loopFrames = frames;
        // A held note is rendered over two turns of the loop and only the second is kept, so the
        // filter's state at the start is the one it had at the end.
        const size_t total =
            _note.m_hold ? 2 * loopFrames : static_cast<size_t>(std::ceil(NoteSpan(_note) * _rate));
        const size_t keepFrom = _note.m_hold ? loopFrames : 0;
        const auto start = static_cast<long long>(std::llround(_note.m_startSeconds * _rate));
        // The centre leaves both sides at 1, and panning only lowers the far side: 0.5 gives left
        // 0.5 and right 1. Voice and note pans are added before clamping.
        const float panL = std::min(1.0f, 1.0f - std::clamp(_voice.m_pan + _note.m_pan, -1.0f, 1.0f));
        const float panR = std::min(1.0f, 1.0f + std::clamp(_voice.m_pan + _note.m_pan, -1.0f, 1.0f));
        const float level = _voice.m_gain * _note.m_velocity;
        const double loopSeconds = static_cast<double>(loopFrames) / _rate;

        Svf filter;
        const bool filtered = _voice.m_filter.m_type != FilterType::None;
        // A glide moves the filter too, because the cutoff can follow the pitch.
        const bool movingFilter = filtered && (_voice.m_filter.m_envAmountHz != 0.0f || Glides());
        if (filtered)
        {
            filter.SetCutoff(CutoffAt(0.0, _note.m_frequencyHz), _voice.m_filter.m_q, _rate);
        }

        EnvelopeState envelope(_voice.m_envelope, _note.m_lengthSeconds, _rate);
        // Where the next kept sample goes; negative while before the start of a buffer that does not wrap.
        const auto frameCount = static_cast<long long>(frames);
        long long writeAt = start;
        if (_out.m_wraps)
        {
            // Brings a start before 0 or past the end into the loop; the second modulo handles
            // negative remainders.
            writeAt = ((writeAt % frameCount) + frameCount) % frameCount;
        }
        else if (writeAt >= frameCount)
        {
            return;
        }
        const bool movingPitch = Glides() || (_voice.m_vibrato.m_depthCents != 0.0f && !_note.m_hold);
        double frequency = FrequencyAt(0.0);
        SetIncrements(frequency, loopSeconds);
        // Work goes in blocks: pitch and filter move once per block, each oscillator fills the
        // block in a tight loop of its own.
        float block[kFilterRefresh];
        for (size_t i0 = 0; i0 < total; i0 += kFilterRefresh)
        {
            const size_t count = std::min<size_t>(kFilterRefresh, total - i0);
            // The first block uses the values set before the loop. Steady notes skip the refresh
            // and its costly pow and exp calls.
            if (i0 > 0 && (movingPitch || movingFilter))
            {
                const double t = static_cast<double>(i0) / _rate;
                frequency = FrequencyAt(t);
                SetIncrements(frequency, loopSeconds);
                if (movingFilter)
                {
                    filter.SetCutoff(CutoffAt(t, frequency), _voice.m_filter.m_q, _rate);
                }
            }
            std::fill(block, block + count, 0.0f);
            for (OscState& state : _oscs)
            {
                // For a held note the index restarts with each turn, so the second turn reads the
                // same noise as the first.
                AddOscillator(state, block, count, _note.m_hold ? i0 % loopFrames : i0, loopFrames);
            }
            if (filtered)
            {
                filter.ProcessBlock(block, count, _voice.m_filter.m_type);
            }
            for (size_t j = 0; j < count; ++j)
            {
                // Called before the skips below, so the envelope stays in step while samples fall
                // before the buffer's start.
                const float shape = _note.m_hold ? 1.0f : envelope.Next();
                // writeAt does not move during a held note's first turn, so the kept turn starts
                // at the note's own frame.
                if (i0 + j < keepFrom)
                {
                    continue;
                }
                if (writeAt >= 0)
                {
                    const float value = block[j] * level * shape;
                    _out.m_samples[2 * static_cast<size_t>(writeAt)] += value * panL;
                    _out.m_samples[2 * static_cast<size_t>(writeAt) + 1] += value * panR;
                }
                // Also advances while negative, until the note enters the buffer. In a wrapping
                // buffer a note longer than the loop is added over its own beginning.
                if (++writeAt == frameCount)
                {
                    if (!_out.m_wraps)
                    {
                        return;
                    }
                    writeAt = 0;
                }
            }
        }
    }

private:
    bool Glides() const
    {
        return _note.m_frequencyEndHz > 0.0f && _note.m_glideSeconds > 0.0f && !_note.m_hold;
    }

    double FrequencyAt(double t) const
    {
        double frequency = _note.m_frequencyHz;
        if (Glides())
        {
            const double k = std::min(1.0, t / _note.m_glideSeconds);
            // Interpolates by ratio, so the pitch moves evenly to the ear: from 200 to 100 Hz the
            // halfway point is 141.4 Hz. Once k reaches 1 the end pitch stays.
            frequency *= std::pow(static_cast<double>(_note.m_frequencyEndHz) / _note.m_frequencyHz, k);
        }
        const Vibrato& vibrato = _voice.m_vibrato;
        // A held note has no vibrato: a wavering pitch would not come back to the same phase at the
        // loop point.
        if (vibrato.m_depthCents != 0.0f && t >= vibrato.m_delaySeconds && !_note.m_hold)
        {
            const double rate = vibrato.m_rateHz;
            // The depth grows from 0 over 0.15 s. The sine counts from the note's start and may be
            // anywhere in its swing when the delay ends, so full depth at once would make the
            // pitch jump.
            const double fade = std::min(1.0, (t - vibrato.m_delaySeconds) / 0.15);
            frequency *= std::pow(2.0, fade * vibrato.m_depthCents / 1200.0 * std::sin(kTwoPi * rate * t));
        }
        return frequency;
    }

    static double SnapToLoop(double frequency, double loopSeconds)
    {
        // Rounds to a whole number of cycles per loop, at least one: 440.3 Hz in a 2 s loop is
        // 880.6 cycles, so 881 are played at 440.5 Hz.
        return std::max(1.0, std::round(frequency * loopSeconds)) / loopSeconds;
    }

    void SetIncrements(double frequency, double loopSeconds)
    {
        for (OscState& state : _oscs)
        {
            double f = frequency * state.multiplier;
            if (_note.m_hold)
            {
                // Snapped after the multiplier, so a detuned oscillator also completes whole
                // cycles.
                f = SnapToLoop(f, loopSeconds);
            }
            // Half a turn per sample is the highest frequency the sample rate can represent.
            state.increment = std::min(0.5, f / _rate);
        }
    }

    // The floor matters for FM modulators, whose step can exceed one turn: a step of 0.5 with
    // ratio 4 advances by 2.
    static double Wrap(double phase) { return phase >= 1.0 ? phase - std::floor(phase) : phase; }

    void AddOscillator(OscState& state, float* block, size_t count, size_t noiseIndex, size_t loopFrames)
    {
        const Oscillator& osc = *state.osc;
        const double step = state.increment;
        const float gain = osc.m_gain;
        double phase = state.phase;
        switch (osc.m_wave)
        {
        case Wave::Sine:
            for (size_t j = 0; j < count; ++j, phase = Wrap(phase + step))
            {
                block[j] += gain * Sine()(phase);
            }
            break;
        case Wave::Triangle:
            for (size_t j = 0; j < count; ++j, phase = Wrap(phase + step))
            {
                // Phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
                block[j] += gain * static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
            }
            break;
        case Wave::Saw:
            for (size_t j = 0; j < count; ++j, phase = Wrap(phase + step))
            {
                // Subtracted because the saw jumps down where the phase wraps: at phase 0 the raw
                // -1 becomes 0, the middle of the jump.
                block[j] += gain * (static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, step));
            }
            break;
        case Wave::Square:
        {
            const double width = std::clamp(static_cast<double>(osc.m_pulseWidth), 0.05, 0.95);
            for (size_t j = 0; j < count; ++j, phase = Wrap(phase + step))
            {
                // Moves the falling edge to phase 0 for PolyBlep: with width 0.25, phase 0.3
                // becomes 1.05 and then 0.05. The rising edge is at phase 0 already, so its
                // correction is added and this one subtracted.
                const double shifted = phase + 1.0 - width;
                const float edge =
                    PolyBlep(phase, step) - PolyBlep(shifted >= 1.0 ? shifted - 1.0 : shifted, step);
                block[j] += gain * ((phase < width ? 1.0f : -1.0f) + edge);
            }
            break;
        }
        case Wave::Fm:
        {
            const double modStep = step * osc.m_fmRatio;
            double modPhase = state.modPhase;
            double excess = state.fmExcess;
            const double sustain = osc.m_fmSustain / kTwoPi;
            const double factor = state.fmFactor;
            for (size_t j = 0; j < count;
                 ++j, phase = Wrap(phase + step), modPhase = Wrap(modPhase + modStep))
            {
                block[j] += gain * Sine()(phase + (sustain + excess) * Sine()(modPhase));
                excess *= factor;
            }
            // The loop works on local copies; without writing them back the next block would
            // restart the modulator and its decay.
            state.modPhase = modPhase;
            state.fmExcess = excess;
            break;
        }
        case Wave::Noise:
            for (size_t j = 0; j < count; ++j)
            {
                // A held note's noise is a function of the loop position, so it joins up at the
                // loop point. Other notes step a generator that the note's noise oscillators
                // share, so two of them get different values.
                const float value =
                    _note.m_hold ? ToUnit(HashNoise(static_cast<uint32_t>((noiseIndex + j) % loopFrames) +
                                                    _note.m_seed * 977U))
                                 : ToUnit(_noise = _noise * 1664525U + 1013904223U);
                block[j] += gain * value;
            }
            break;
        }
        state.phase = phase;
    }

    float CutoffAt(double t, double frequency) const
    {
        const Filter& filter = _voice.m_filter;
        // Key tracking adds a multiple of the pitch: 500 Hz with a factor of 2 at 440 Hz gives
        // 1380 Hz.
        double cutoff = filter.m_cutoffHz + filter.m_keyTrack * frequency;
        if (filter.m_envAmountHz != 0.0f)
        {
            cutoff += filter.m_envAmountHz * std::exp(-t / std::max(1e-3f, filter.m_envDecaySeconds));
        }
        return static_cast<float>(cutoff);
    }

    const NoteEvent& _note;
    const VoiceDesc& _voice;
    StereoBuffer& _out;
    int _rate;
    std::vector<OscState> _oscs;
    uint32_t _noise;
};

} // namespace

double NoteSpan(const NoteEvent& note)
{
    const double release = note.m_voice != nullptr ? note.m_voice->m_envelope.m_releaseSeconds : 0.0;
    // Uses the same minimum release as EnvelopeState, so the span covers the fade to about 0.001.
    // Buffer lengths and the number of samples rendered both come from this value, so they must
    // agree.
    return note.m_lengthSeconds + std::max(static_cast<double>(kMinAttackSeconds), release);
}

void RenderNote(const NoteEvent& note, StereoBuffer& out)
{
    if (note.m_voice == nullptr)
    {
        return;
    }
    NoteRenderer(note, out).Run();
}

} // namespace engine::synth
