// Which selectable the pad or the arrow keys move the focus to: among the screen rectangles of
// the selectables, the nearest one lying in the asked direction, with sideways distance weighing
// more than distance ahead (so a row or column is followed before a diagonal jump). Pure geometry,
// in screen pixels with y up.
#pragma once

#include "engine/render/rect.h"

#include <span>

namespace engine {

enum class NavDirection
{
    Up,
    Down,
    Left,
    Right,
};

/// Unit vector of the direction (y up).
Vector2 DirectionVector(NavDirection direction);

/// Index into candidates of the one to move to from `from`, or -1 when none lies that way. A
/// candidate counts when its centre lies ahead of from's centre; the candidate equal to from is
/// never picked.
int PickInDirection(const Rect& from, NavDirection direction, std::span<const Rect> candidates);

/// The one to focus first on a screen: the highest, then the leftmost; -1 for none.
int PickFirst(std::span<const Rect> candidates);

} // namespace engine
