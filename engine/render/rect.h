// A 2D rectangle by its lower-left corner and size. y grows upwards, as in screen points and
// canvas units; Contains counts the edges as inside.
// Plain value type, shared by cameras (viewports) and the UI (laid-out rectangles).
#pragma once

#include "engine/math/math_types.h"

namespace engine {

struct Rect
{
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;

    Vector2 Min() const { return {m_x, m_y}; }
    Vector2 Max() const { return {m_x + m_width, m_y + m_height}; }
    Vector2 Size() const { return {m_width, m_height}; }
    Vector2 Center() const { return {m_x + m_width * 0.5f, m_y + m_height * 0.5f}; }
    bool Contains(const Vector2& p) const
    {
        return p.x >= m_x && p.y >= m_y && p.x <= m_x + m_width && p.y <= m_y + m_height;
    }
    static Rect FromMinMax(const Vector2& min, const Vector2& max)
    {
        return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    }
};

} // namespace engine
