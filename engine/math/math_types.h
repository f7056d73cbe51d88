// The engine's vector, rotation and colour types: GLM types under the engine's names.
// Space is left-handed by interpretation (+x right, +y up, +z forward); GLM's formulas are used
// unchanged, only projection and look rotation care about the handedness.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA as a designer picks it (sRGB), each channel 0..1 (alpha 1 = opaque); the renderer converts
/// to linear light for lighting and blending.
using Color = glm::vec4;

inline constexpr float kDegToRad = 3.14159265358979323846f * 2.0f / 360.0f;
inline constexpr float kRadToDeg = 1.0f / kDegToRad;

inline Quaternion IdentityRotation()
{
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); // glm's constructor takes w first
}

} // namespace engine
