// Axis-aligned boxes (centre and half extents) and the frustum test the renderer culls with.
// A frustum is six planes facing inwards; a box is outside when it lies wholly behind one of them.
#pragma once

#include "engine/math/math_types.h"

#include <array>

namespace engine {

struct Bounds
{
    Vector3 m_center{0.0f};
    /// Half the size on each axis.
    Vector3 m_extents{0.0f};

    Vector3 Min() const { return m_center - m_extents; }
    Vector3 Max() const { return m_center + m_extents; }
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);
    void Encapsulate(const Bounds& other);
    void Encapsulate(const Vector3& point);
    /// The world box around this local box moved by matrix.
    Bounds Transformed(const Matrix4& matrix) const;
};

/// Planes as (normal, distance) with normal · p + distance >= 0 inside.
struct Frustum
{
    std::array<Vector4, 6> m_planes{};

    static Frustum FromViewProjection(const Matrix4& viewProjection);
    bool Intersects(const Bounds& box) const;
};

} // namespace engine
