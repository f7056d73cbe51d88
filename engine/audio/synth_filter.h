// Internal to the synthesiser: a state-variable filter (trapezoidal, stable while its cutoff moves)
// and a small stereo reverb that can run round a loop.
#pragma once

#include "engine/audio/synth_sound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::synth {

class Svf
{
public:
    void SetCutoff(float cutoffHz, float q, int sampleRate)
    {
        const double nyquistSafe = 0.45 * sampleRate;
        const double cutoff = std::clamp(static_cast<double>(cutoffHz), 10.0, nyquistSafe);
        const double g = std::tan(3.141592653589793 * cutoff / sampleRate);
        _k = 1.0 / std::max(0.1, static_cast<double>(q));
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    void ProcessBlock(float* samples, size_t count, FilterType type)
    {
        switch (type)
        {
        case FilterType::LowPass:
            Run<FilterType::LowPass>(samples, count);
            break;
        case FilterType::HighPass:
            Run<FilterType::HighPass>(samples, count);
            break;
        case FilterType::BandPass:
            Run<FilterType::BandPass>(samples, count);
            break;
        case FilterType::None:
            break;
        }
    }

private:
    template <FilterType Type> void Run(float* samples, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            samples[i] = Process<Type>(samples[i]);
        }
    }

    template <FilterType Type> float Process(float input)
    {
        const double v3 = input - _ic2;
        const double v1 = _a1 * _ic1 + _a2 * v3;
        const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        if constexpr (Type == FilterType::LowPass)
        {
            return static_cast<float>(v2);
        }
        else if constexpr (Type == FilterType::HighPass)
        {
            return static_cast<float>(input - _k * v1 - v2);
        }
        else
        {
            return static_cast<float>(v1);
        }
    }

    double _k = 1.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

/// Adds the reverb to the buffer; in a looping buffer the tail of the end reaches the start.
void ApplyReverb(const ReverbDesc& desc, StereoBuffer& buffer);

} // namespace engine::synth
