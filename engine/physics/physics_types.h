// Small value types of the physics layer: force modes, layer masks, surface materials, query
// options and ray hits. A layer is a number 0..31; a mask is a set of layers, layer L being the bit
// 1 << L. Keep the two apart: LayerMask::Of(8) is the mask of layer 8, LayerMask(8) is layer 3.
#pragma once

#include "engine/math/math_types.h"

#include <cstdint>

namespace engine {

class Collider;

/// How AddForce turns its vector into a velocity change at the next physics step (dt = fixed step).
enum class ForceMode
{
    Force = 0,          ///< dv = F * dt / mass
    Impulse = 1,        ///< dv = F / mass
    VelocityChange = 2, ///< dv = F
    Acceleration = 5,   ///< dv = F * dt
};

/// Whether a query sees trigger volumes: as the physics service says (UseGlobal), never, or always.
enum class QueryTriggerInteraction
{
    UseGlobal,
    Ignore,
    Collide,
};

struct LayerMask
{
    uint32_t m_bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : m_bits(bits) {}

    static constexpr LayerMask All() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    /// The mask holding one layer; empty for a number outside 0..31.
    static constexpr LayerMask Of(int layer)
    {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }
    constexpr bool Contains(int layer) const
    {
        return layer >= 0 && layer < 32 && ((m_bits >> layer) & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(m_bits | other.m_bits); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(m_bits & other.m_bits); }
    constexpr LayerMask operator~() const { return LayerMask(~m_bits); }
    constexpr bool operator==(const LayerMask&) const = default;
};

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
/// Ray casts see every layer but "Ignore Raycast" unless told otherwise.
inline constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::Of(kIgnoreRaycastLayer);

/// Surface of a collider. Two touching colliders use the average of their values.
struct PhysicsMaterial
{
    float m_friction = 0.6f;
    /// 0 = no bounce, 1 = keeps its speed. Contacts slower than 2 m/s never bounce.
    float m_bounciness = 0.0f;
};

struct RaycastHit
{
    Vector3 m_point{0.0f};
    /// Unit normal of the surface hit, facing the ray's origin side.
    Vector3 m_normal{0.0f};
    float m_distance = 0.0f;
    /// The collider hit; use it at once, it is not kept alive by the hit.
    Collider* m_collider = nullptr;
};

} // namespace engine
