/*
 * Runs the life of one pooled mark through two flags. ParticlesQuadManager raises _isActive after
 * placing the mark, Update then shrinks it each frame, and reaching the end scale swaps _isActive
 * for _isReset. The reset step puts the mark back as Awake found it and deactivates the object,
 * which SuperObjectPool reads as free.
 */
#include "game/feel/particles_quad.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Gribo {

void ParticlesQuad::Awake()
{
    if (_tr)
    {
        _scaleStart = _tr->LocalScale();
    }
}

void ParticlesQuad::Update()
{
    if (!_tr)
    {
        return;
    }
    if (_isActive && !_isReset)
    {
        const float shrink = _speed * GetEngine().GetTime().DeltaTime();
        const engine::Vector3 scale = _tr->LocalScale();
        const float x = scale.x - shrink;
        const float y = scale.y - shrink;
        // Both axes must be at or below the end scale. From 0.2 to 0 at 0.5 per second, a mark
        // lasts about 0.4 s.
        if (x <= _scaleEnd.x && y <= _scaleEnd.y)
        {
            _isActive = false;
            _isReset = true;
        }
        _tr->SetLocalScale(engine::Vector3(x, y, scale.z));
    }
    // Tested after the shrink so that the overshot scale set above is replaced within the same
    // Update.
    if (_isReset)
    {
        _tr->SetLocalScale(_scaleStart);
        _tr->SetLocalPosition(engine::Vector3(0.0f));
        _isReset = false;
        if (_go)
        {
            // Comes last, so the pool finds the mark already restored when it sees it inactive.
            _go->SetActive(false);
        }
    }
}

} // namespace Gribo
