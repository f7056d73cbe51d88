/*
 * Holds the picture a probe reflects and offers it to the render service while the probe is
 * enabled. The service uses the first registered probe that has one.
 */
#include "engine/render/reflection_probe.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"

namespace engine {

void ReflectionProbe::RenderProbe()
{
    // Counts calls, even one that finds no service and keeps the old picture.
    ++_bakeCount;
    if (_customTexture)
    {
        _baked = _customTexture;
        _baked->MarkChanged();
        return;
    }
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        _baked = BakeSkyEnvironment(service->Settings());
    }
}

void ReflectionProbe::OnEnable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        // Enabling again keeps the earlier bake.
        if (!_baked)
        {
            RenderProbe();
        }
        service->Register(*this);
    }
}

void ReflectionProbe::OnDisable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Unregister(*this);
    }
}

} // namespace engine
