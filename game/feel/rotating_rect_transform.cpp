/*
 * Fixes a sign and an axis once in Awake, then applies a turn built from them to the rectangle's
 * local rotation in each Update. Frame time is unscaled, so the game's time scale has no effect.
 */
#include "game/feel/rotating_rect_transform.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/ui/rect_transform.h"

namespace Gribo {

void RotatingRectTransform::Awake()
{
    // The enum values are the signs themselves, -1 and 1, so the angle can be multiplied by them.
    _directionInt = static_cast<int>(_direction);
    if (!_rectTr)
    {
        return;
    }
    const engine::Transform& tr = _rectTr->GetObject().GetTransform();
    // The order must match the Axis enum, whose values index this array.
    const engine::Vector3 own[3] = {tr.Forward(), tr.Right(), tr.Up()};
    _usedAxis = own[static_cast<int>(_axis)];
}

void RotatingRectTransform::Update()
{
    if (!_rectTr)
    {
        return;
    }
    engine::Transform& tr = _rectTr->GetObject().GetTransform();
    const float angleDeg =
        GetEngine().GetTime().UnscaledDeltaTime() * _speed * static_cast<float>(_directionInt);
    tr.SetLocalRotation(tr.LocalRotation() * engine::AngleAxis(angleDeg, _usedAxis));
}

} // namespace Gribo
