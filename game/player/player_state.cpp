/*
 * Holds the current character, its graphics and the base that owns them, and shares the state
 * through two static events. Awake puts the starting graphics on the player without raising a
 * change, so code that needs the first state has to ask for it. Later changes arrive through the
 * setters, with the state written last.
 */
#include "game/player/player_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/player/player_base.h"
#include "game/player/player_base_transformation.h"

namespace Gribo {

engine::Event<void(PlayerState::State)> PlayerState::m_onStateChange;
engine::Event<PlayerState::State()> PlayerState::m_onGetState;

PlayerState::PlayerState(const Settings& settings)
    : _parentGraphicsTransform(settings.m_parentGraphicsTransform), _placeHolder(settings.m_placeHolder),
      _state(settings.m_state), _playerBaseAtStart(settings.m_playerBaseAtStart),
      _playerGraphics(settings.m_playerGraphics)
{}

// The subscription is not copied; a copy answers state requests after its own OnEnable.
PlayerState::PlayerState(const PlayerState& other)
    : Behaviour(other), _parentGraphicsTransform(other._parentGraphicsTransform),
      _placeHolder(other._placeHolder), _state(other._state), _playerBaseAtStart(other._playerBaseAtStart),
      _playerGraphics(other._playerGraphics)
{}

void PlayerState::p_state(State state)
{
    // Stored before the event so that a subscriber reading the state gets the new value. There is
    // no comparison with the old one, so writing the same state raises the event again.
    _state = state;
    if (m_onStateChange.HasSubscribers())
    {
        m_onStateChange.Raise(state);
    }
}

PlayerBase* PlayerState::p_playerBaseAtStart() const
{
    return _playerBaseAtStart.Get();
}

void PlayerState::p_playerBaseAtStart(PlayerBase* base)
{
    _playerBaseAtStart = base;
}

void PlayerState::Awake()
{
    if (_playerGraphics.p_tr && _parentGraphicsTransform)
    {
        PlayerBaseTransformation::SetChildOfTransform(*_playerGraphics.p_tr, *_parentGraphicsTransform);
    }
    else
    {
        engine::LogError("player", GetObject().Path(),
                         "PlayerState needs its starting graphics and the graphics parent; the player "
                         "shows no character");
    }
    if (_playerGraphics.p_go)
    {
        _playerGraphics.p_go->SetActive(true);
    }
    if (_placeHolder)
    {
        GetEngine().Destroy(*_placeHolder);
    }
}

void PlayerState::OnEnable()
{
    // The lambda captures this, so OnDisable must drop the subscription to stop answers from a
    // disabled object.
    _getState = m_onGetState.Subscribe([this] { return _state; }, this);
}

void PlayerState::OnDisable()
{
    _getState.Reset();
}

} // namespace Gribo
