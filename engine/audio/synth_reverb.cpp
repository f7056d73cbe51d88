/*
 * Adds a reverb to a stereo buffer in place. Left and right are summed to one mono input that
 * feeds two channels of delay lines; in each channel four combs run side by side and their sum
 * goes through two all-passes in series. The right channel's lines are slightly longer, so the two
 * tails differ and the result sounds wide. Delay contents carry over between frames, so frames
 * must be processed in time order.
 */
#include "engine/audio/synth_filter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine::synth {
namespace {

// Delay lengths in frames at 44100 Hz; Channel scales them to the buffer's rate, so 1116 becomes
// 1214 at 48000 Hz.
constexpr std::array<int, 4> kCombFrames = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllPassFrames = {556, 441};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.03f;
constexpr float kWetGain = 3.0f;
// Past this, what is left of a tail from the end of a loop is inaudible.
constexpr double kLoopTailSeconds = 4.0;

class Comb
{
public:
    explicit Comb(int frames) : _line(static_cast<size_t>(frames), 0.0f) {}

    float Process(float input, float feedback, float damp)
    {
        const float output = _line[_at];
        // A one-pole low-pass inside the feedback path, so highs fade faster than lows. With damp
        // at 1 the store stays 0 and the comb gives a single echo.
        _store = output * (1.0f - damp) + _store * damp;
        _line[_at] = input + _store * feedback;
        _at = (_at + 1) % _line.size();
        return output;
    }

private:
    std::vector<float> _line;
    size_t _at = 0;
    float _store = 0.0f;
};

class AllPass
{
public:
    explicit AllPass(int frames) : _line(static_cast<size_t>(frames), 0.0f) {}

    float Process(float input)
    {
        const float delayed = _line[_at];
        // An impulse of 1 comes out as -1 at once, then as 1, 0.5, 0.25 on successive turns of the
        // line.
        const float output = delayed - input;
        _line[_at] = input + delayed * 0.5f;
        _at = (_at + 1) % _line.size();
        return output;
    }

private:
    std::vector<float> _line;
    size_t _at = 0;
};

struct Channel
{
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;

    Channel(double scale, int spread)
    {
        for (int frames : kCombFrames)
        {
            combs.emplace_back(static_cast<int>((frames + spread) * scale));
        }
        for (int frames : kAllPassFrames)
        {
            allPasses.emplace_back(static_cast<int>((frames + spread) * scale));
        }
    }

    float Process(float input, float feedback, float damp)
    {
        float sum = 0.0f;
        for (Comb& comb : combs)
        {
            sum += comb.Process(input, feedback, damp);
        }
        for (AllPass& pass : allPasses)
        {
            sum = pass.Process(sum);
        }
        return sum;
    }
};

} // namespace

void ApplyReverb(const ReverbDesc& desc, StereoBuffer& buffer)
{
    const size_t frames = buffer.Frames();
    if (desc.m_mix <= 0.0f || frames == 0)
    {
        return;
    }
    const double scale = buffer.m_sampleRate / 44100.0;
    Channel left(scale, 0);
    Channel right(scale, kStereoSpread);
    // Feedback below 1 makes the combs' echoes die away instead of building up.
    const float feedback = std::clamp(desc.m_room, 0.0f, 0.98f);
    const float damp = std::clamp(desc.m_damp, 0.0f, 1.0f);
    const float dry = 1.0f - 0.5f * desc.m_mix;
    const float wetLevel = desc.m_mix * kWetGain;
    // A loop's start is mixed on a second turn over it, which lets the tail of the end ring into
    // it; on the first turn it only feeds the reverb. Mixed in place: a frame's wet sound depends
    // on the dry frames up to it alone.
    const size_t wrapped =
        buffer.m_wraps ? std::min(frames, static_cast<size_t>(kLoopTailSeconds * buffer.m_sampleRate)) : 0;
    const auto run = [&](size_t to, size_t mixFrom) {
        for (size_t i = 0; i < to; ++i)
        {
            float& l = buffer.m_samples[2 * i];
            float& r = buffer.m_samples[2 * i + 1];
            const float input = (l + r) * kInputGain;
            const float wetLeft = left.Process(input, feedback, damp);
            const float wetRight = right.Process(input, feedback, damp);
            if (i >= mixFrom)
            {
                l = l * dry + wetLeft * wetLevel;
                r = r * dry + wetRight * wetLevel;
            }
        }
    };
    // Keep this order: both runs share the channels' delay lines, and the first leaves the frames
    // below wrapped dry for the second to read. A 2 s loop is under 4 s, so its first run mixes
    // nothing.
    run(frames, wrapped);
    if (wrapped > 0)
    {
        run(wrapped, 0);
    }
}

} // namespace engine::synth
