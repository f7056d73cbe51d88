// The one seedable random generator of an engine, with the engine's range rules: an integer range
// excludes its maximum, a float range includes both ends. The same seed gives the same sequence on
// every machine (the mapping from raw bits to values is our own, not the standard library's).
#pragma once

#include "engine/math/math_types.h"

#include <cstdint>
#include <random>

namespace engine {

class Random
{
public:
    explicit Random(uint32_t seed = 1) : _generator(seed) {}

    void Seed(uint32_t seed) { _generator.seed(seed); }

    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in [a, b], both ends included; swapped bounds are swapped back.
    float Range(float a, float b);
    /// Uniform in [0, 1], both ends included.
    float Value();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    /// Uniformly distributed rotation.
    Quaternion Rotation();

private:
    uint32_t NextBits() { return static_cast<uint32_t>(_generator()); }
    std::mt19937 _generator;
};

} // namespace engine
