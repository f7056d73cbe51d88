#include "engine/render/sprite_renderer.h"

#include "engine/core/scene_object.h"

#include <algorithm>

namespace engine {

Bounds SpriteRenderer::WorldBounds() const
{
    const Vector2 size = _sprite ? _sprite->Size() : Vector2(0.0f);
    return Bounds{Vector3(0.0f), Vector3(size * 0.5f, 0.01f)}.Transformed(
        GetTransform().LocalToWorldMatrix());
}

Bounds TextLabel3D::WorldBounds() const
{
    // A generous box: culling only needs to keep what may show.
    const float reach = m_characterSize * static_cast<float>(std::max<size_t>(_text.size(), 1));
    return Bounds{Vector3(0.0f), Vector3(reach, reach, 0.01f)}.Transformed(
        GetTransform().LocalToWorldMatrix());
}

} // namespace engine
