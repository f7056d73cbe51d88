// PanelAnimationEvents: hides a scene object when a panel's clip calls DisableMe.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace Gribo {

class PanelAnimationEvents final : public engine::Behaviour
{
public:
    PanelAnimationEvents() = default;
    explicit PanelAnimationEvents(engine::Ref<engine::SceneObject> go) : _go(go) {}
    PanelAnimationEvents(const PanelAnimationEvents& other) : Behaviour(other), _go(other._go) {}

    void DisableMe();

private:
    engine::Ref<engine::SceneObject> _go;
};

} // namespace Gribo
