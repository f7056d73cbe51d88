/*
 * Takes the same amount off each axis of the scale every frame, with Awake filling in the
 * behaviour's own object and transform where none is set.
 */
#include "game/devices/breakables/moving_cube_2_faces.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Gribo {

void MovingCube2Faces::Awake()
{
    if (!_settings.m_go)
    {
        _settings.m_go = GetObject();
    }
    if (!_settings.m_tr)
    {
        _settings.m_tr = GetTransform();
    }
}

void MovingCube2Faces::Update()
{
    engine::Transform* tr = _settings.m_tr.Get();
    if (tr == nullptr)
    {
        return;
    }
    const engine::Vector3 scale =
        tr->LocalScale() - engine::Vector3(_settings.m_scaleTime * GetTime().DeltaTime());
    tr->SetLocalScale(scale);
    // The largest axis decides the moment: at the default 0.5, a piece of scale 1 hides after
    // about 2 seconds.
    if (scale.x <= 0.0f && scale.y <= 0.0f && scale.z <= 0.0f && _settings.m_go)
    {
        _settings.m_go->SetActive(false);
    }
}

} // namespace Gribo
