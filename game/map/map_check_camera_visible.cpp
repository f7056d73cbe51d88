/*
 * Polls a renderer every frame and feeds a three-state machine that raises its event only when the
 * state changes. Undefined is left once, on the first update that finds the map ready, so the
 * first event tells listeners the starting visibility.
 */
#include "game/map/map_check_camera_visible.h"

#include "engine/render/renderer.h"
#include "game/map/map_manager.h"

namespace Gribo {

void MapCheckCameraVisible::Update()
{
    const engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr)
    {
        return;
    }
    const bool visible = renderer->IsVisible();
    switch (_state)
    {
    case State::Undefined:
        if (MapManager::p_isReadyToPlay())
        {
            ChangeState(visible ? State::Visible : State::Invisible);
        }
        break;
    case State::Visible:
        if (!visible)
        {
            ChangeState(State::Invisible);
        }
        break;
    case State::Invisible:
        if (visible)
        {
            ChangeState(State::Visible);
        }
        break;
    }
}

void MapCheckCameraVisible::ChangeState(State next)
{
    // Stored before the event is raised, so a listener that asks p_state() already gets the new
    // state.
    _state = next;
    m_onChangeState.Raise(next);
}

} // namespace Gribo
