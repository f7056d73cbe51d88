/*
 * Adds a small turn about the local Y axis each frame, scaled by frame time so the rate doesn't
 * depend on frame rate; at 90 degrees per second, a 0.02 s frame adds 1.8 degrees.
 */
#include "game/feel/rotating_coin_camera.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"

namespace Gribo {

void RotatingCoinCamera::Update()
{
    if (_tr)
    {
        const float angleDeg = _rotationSpeed * GetEngine().GetTime().DeltaTime();
        _tr->SetLocalRotation(_tr->LocalRotation() *
                              engine::AngleAxis(angleDeg, engine::Vector3(0.0f, 1.0f, 0.0f)));
    }
}

} // namespace Gribo
