/*
 * Turns an object a little each frame, scaled by the frame time.
 */
#include "game/level/rotating_coin.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"

namespace Gribo {

void RotatingCoin::Awake()
{
    _tr = GetObject().GetTransform();
}

void RotatingCoin::Update()
{
    if (engine::Transform* tr = _tr.Get())
    {
        const float angle = _rotationSpeed * GetEngine().GetTime().DeltaTime();
        // The new turn is multiplied on the left, so a tilted object still spins about the world's
        // y axis.
        tr->SetRotation(engine::AngleAxis(angle, engine::Vector3(0.0f, 1.0f, 0.0f)) * tr->Rotation());
    }
}

} // namespace Gribo
