/*
 * Adds a signed amount to each axis of the scale every frame; Awake supplies the behaviour's own
 * object and transform for parts left null.
 */
#include "game/devices/breakables/wall_destruction_chunk.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Gribo {

void WallDestructionChunk::Awake()
{
    if (!_settings.m_goAndTr.p_go)
    {
        _settings.m_goAndTr.p_go = GetObject();
    }
    if (!_settings.m_goAndTr.p_tr)
    {
        _settings.m_goAndTr.p_tr = GetTransform();
    }
}

void WallDestructionChunk::Update()
{
    engine::Transform* tr = _settings.m_goAndTr.p_tr.Get();
    if (tr == nullptr)
    {
        return;
    }
    tr->SetLocalScale(tr->LocalScale() + engine::Vector3(_settings.m_speedScale * GetTime().DeltaTime()));
    // Only x is tested, so it stands for the whole chunk. From scale 1 at -0.5 per second the
    // limit is passed after about 2 seconds.
    if (tr->LocalScale().x < 0.01f && _settings.m_goAndTr.p_go)
    {
        _settings.m_goAndTr.p_go->SetActive(false);
    }
}

} // namespace Gribo
