/*
 * Turns each marker by its speed times the frame's game time, so the rate doesn't depend on the
 * frame rate: 45 degrees per second over 0.02 seconds adds 0.9 degrees.
 */
#include "game/map/map_markers.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace Gribo {

void MapMarkerRotate::Update()
{
    GetObject().GetTransform().Rotate(engine::Vector3(0.0f, _speed * GetTime().DeltaTime(), 0.0f));
}

void RotatingMapMarker::Update()
{
    GetObject().GetTransform().Rotate(engine::Vector3(0.0f, 0.0f, _speed * GetTime().DeltaTime()));
}

void InfoEventAnimationScripts::DisableMe()
{
    if (engine::SceneObject* go = _go.Get())
    {
        go->SetActive(false);
    }
}

} // namespace Gribo
