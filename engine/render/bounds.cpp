/*
 * Keeps boxes as centre plus half extents, grows them by way of their corners, and tests them
 * against planes read from a view-projection matrix. A box and a frustum must share one space
 * before Intersects means anything.
 */
#include "engine/render/bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max)
{
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

// A default box is a point at the origin, so growing one also takes in the origin; start from a
// real point or box instead.
void Bounds::Encapsulate(const Bounds& other)
{
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Encapsulate(const Vector3& point)
{
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const
{
    const Vector3 center = Vector3(matrix * Vector4(m_center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis)
    {
        // Absolute columns add up the farthest reach per world axis: unit half extents turned 45
        // degrees about z give 1.414 in x and y.
        extents += glm::abs(Vector3(matrix[axis])) * m_extents[axis];
    }
    return Bounds{center, extents};
}

Frustum Frustum::FromViewProjection(const Matrix4& m)
{
    // Rows of the matrix combined (Gribb and Hartmann); glm stores columns.
    auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum frustum;
    frustum.m_planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                        row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vector4& plane : frustum.m_planes)
    {
        const float length = glm::length(Vector3(plane));
        if (length > 0.0f)
        {
            plane /= length;
        }
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const
{
    for (const Vector4& plane : m_planes)
    {
        const Vector3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), box.m_extents);
        if (glm::dot(normal, box.m_center) + plane.w + reach < 0.0f)
        {
            return false;
        }
    }
    return true;
}

} // namespace engine
