/*
 * Keeps the render service informed of which lights are enabled, registering on enable and
 * unregistering on disable; both do nothing when the engine has no such service.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"

namespace engine {

Vector3 Light::Direction() const
{
    return GetTransform().Forward();
}

void Light::OnEnable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Register(*this);
    }
}

void Light::OnDisable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Unregister(*this);
    }
}

} // namespace engine
