/*
 * Does its single job in Awake, then switches itself off because nothing remains to be done.
 */
#include "game/feel/score_points_hierarchy.h"

#include "engine/core/transform.h"

namespace Gribo {

void ScorePointsHierarchy::Awake()
{
    if (_iconTransform)
    {
        _iconTransform->SetAsLastSibling();
    }
    SetEnabled(false);
}

} // namespace Gribo
