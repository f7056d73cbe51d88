// MapCheckCameraVisible: watches a renderer once the map is playable and raises m_onChangeState
// whenever it comes into or goes out of every camera's view.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/renderer.h"

namespace Gribo {

class MapCheckCameraVisible final : public engine::Behaviour
{
public:
    enum class State
    {
        Undefined = 0,
        Visible = 1,
        Invisible = 2,
    };

    MapCheckCameraVisible() = default;
    explicit MapCheckCameraVisible(engine::Ref<engine::Renderer> renderer) : _renderer(renderer) {}
    MapCheckCameraVisible(const MapCheckCameraVisible& other) : Behaviour(other), _renderer(other._renderer)
    {}

    State p_state() const { return _state; }
    engine::Event<void(State)> m_onChangeState;

protected:
    void Update() override;

private:
    void ChangeState(State next);

    engine::Ref<engine::Renderer> _renderer;
    State _state = State::Undefined;
};

} // namespace Gribo
