/*
 * Chooses focus targets from rectangles alone and returns indices into the caller's span.
 * PickInDirection filters by centre but scores by the gaps between edges, and the lowest score
 * wins. PickFirst needs no starting point and scans for the top-left candidate.
 */
#include "engine/ui/focus_picking.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Sideways offset counts this many times distance ahead.
constexpr float kSidewaysWeight = 2.0f;

// The gap between [aMin, aMax] and [bMin, bMax]; 0 when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax)
{
    // At most one difference is positive: [0, 10] and [15, 20] give 5.
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

} // namespace

Vector2 DirectionVector(NavDirection direction)
{
    switch (direction)
    {
    case NavDirection::Up:
        return {0.0f, 1.0f};
    case NavDirection::Down:
        return {0.0f, -1.0f};
    case NavDirection::Left:
        return {-1.0f, 0.0f};
    case NavDirection::Right:
        return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enum; PickInDirection then finds nothing, since no
    // offset has a positive projection.
    return {0.0f, 0.0f};
}

int PickInDirection(const Rect& from, NavDirection direction, std::span<const Rect> candidates)
{
    const Vector2 axis = DirectionVector(direction);
    // An exact comparison is fine here, as the axis comes from literals.
    const bool horizontal = axis.y == 0.0f;
    const Vector2 origin = from.Center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const Rect& rect = candidates[i];
        const Vector2 offset = rect.Center() - origin;
        // The centre must lie more than half a pixel ahead. This drops the starting rectangle
        // itself, and for Up or Down its neighbours in the same row.
        if (glm::dot(offset, axis) <= 0.5f)
        {
            continue;
        }
        // Edge gaps: a wide button just beside a narrow one is near though its centre is not.
        const float ahead = horizontal ? Gap(from.m_x, from.Max().x, rect.m_x, rect.Max().x)
                                       : Gap(from.m_y, from.Max().y, rect.m_y, rect.Max().y);
        const float sideways = horizontal ? Gap(from.m_y, from.Max().y, rect.m_y, rect.Max().y)
                                          : Gap(from.m_x, from.Max().x, rect.m_x, rect.Max().x);
        // A candidate 30 ahead and in line scores 30; one 10 ahead but 15 to the side scores 10 +
        // 2 * 15 = 40 and loses.
        const float score = ahead + kSidewaysWeight * sideways;
        const float distance = glm::length(offset);
        // Overlapping rectangles all score 0, so equal scores go to the nearer centre, and after
        // that to the earlier index.
        if (score < bestScore || (score == bestScore && distance < bestDistance))
        {
            best = static_cast<int>(i);
            bestScore = score;
            bestDistance = distance;
        }
    }
    return best;
}

int PickFirst(std::span<const Rect> candidates)
{
    int best = -1;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (best < 0)
        {
            best = static_cast<int>(i);
            continue;
        }
        const Rect& rect = candidates[i];
        const Rect& current = candidates[static_cast<size_t>(best)];
        const float top = rect.Max().y;
        const float currentTop = current.Max().y;
        // Tops within half a pixel count as one row, so tiny layout differences do not outweigh
        // left-to-right order: 100.3 and 100 are compared by x.
        if (top > currentTop + 0.5f || (std::abs(top - currentTop) <= 0.5f && rect.m_x < current.m_x))
        {
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace engine
