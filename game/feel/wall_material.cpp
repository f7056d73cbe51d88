#include "game/feel/wall_material.h"

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Gribo {

void WallMaterial::Awake()
{
    _quad1Material = _quad1Renderer ? _quad1Renderer->GetMaterial() : nullptr;
    _quad2Material = _quad2Renderer ? _quad2Renderer->GetMaterial() : nullptr;
}

void WallMaterial::Update()
{
    _position.y -= _speed * GetEngine().GetTime().DeltaTime();
    // The offset applied last frame decides the wrap, so the offset reaches -1 once before it does.
    if (_quad1Material != nullptr && _quad1Material->MainTextureOffset().y <= -1.0f)
    {
        _position.y = 0.0f;
    }
    for (engine::Material* material : {_quad1Material, _quad2Material})
    {
        if (material != nullptr)
        {
            material->SetMainTextureOffset(_position);
        }
    }
}

} // namespace Gribo
