// Scalar helpers with the engine's exact rules, in float. Clamping tests the lower bound first,
// rounding sends halves to the even neighbour (0.5 -> 0, 2.5 -> 2), Sign(0) is 1, and Approximately
// is a relative test (1e-6 of the larger magnitude), so it is nearly exact around zero.
#pragma once

namespace engine {

/// v below lo gives lo, else above hi gives hi (lo wins when lo > hi).
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);

/// a + (b - a) * t, with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// Hermite ease between from and to, t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

/// t wrapped into [0, length]; negative t wraps up (Repeat(-1, 3) = 2).
float Repeat(float t, float length);
/// Goes 0 -> length -> 0 as t goes 0 -> length -> 2 * length, and so on; mirrored for negative t.
float PingPong(float t, float length);

/// Steps current towards target by at most maxDelta, never past it; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

/// 1 for f >= 0 (zero included), else -1.
float Sign(float f);
/// Nearest whole number, halves to even.
float Round(float f);
/// Nearest int, halves to even; saturates outside the int range, NaN gives 0.
int RoundToInt(float f);
/// |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
bool Approximately(float a, float b);

} // namespace engine
