/*
 * Runs a switch with two separate values: _state says whether it is out, _activity which position
 * it is in. Character changes drive the first through StateChange, and player contacts drive the
 * second through Toggle. The contact subscription is held just while the switch is out and
 * enabled, so a withdrawn switch does not toggle. Withdrawing leaves the position as it was.
 */
#include "game/devices/switches/trigger_button.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace Gribo {
namespace {

bool Opens(PlayerState::State state)
{
    return state == PlayerState::State::Trigger || state == PlayerState::State::Super;
}

} // namespace

TriggerButton::TriggerButton(const Settings& settings)
    : _animator(settings.m_animator), _state(settings.m_state), _activity(settings.m_activity),
      _rendererONOFF(settings.m_rendererONOFF), _materialON(settings.m_materialON),
      _materialOFF(settings.m_materialOFF), _collider(settings.m_collider),
      _audioClipON(settings.m_audioClipON), _audioClipOFF(settings.m_audioClipOFF),
      _audioSource(settings.m_audioSource)
{}

TriggerButton::TriggerButton(const TriggerButton& other)
    : Behaviour(other), _animator(other._animator), _state(other._state), _activity(other._activity),
      _rendererONOFF(other._rendererONOFF), _materialON(other._materialON), _materialOFF(other._materialOFF),
      _collider(other._collider), _audioClipON(other._audioClipON), _audioClipOFF(other._audioClipOFF),
      _audioSource(other._audioSource)
{}

void TriggerButton::Awake()
{
    if (_state == TriggerState::Open && _animator)
    {
        _animator->SetTrigger("Coming");
    }
    // MakeSwitchLook puts the On material on the cap, so just the Off position needs a change
    // here.
    if (_activity == TriggerActivity::Off && _rendererONOFF)
    {
        _rendererONOFF->SetSharedMaterial(_materialOFF);
    }
}

void TriggerButton::OnEnable()
{
    _stateChange = PlayerState::m_onStateChange.Subscribe(
        [this](PlayerState::State state) { StateChange(state); }, this);
    // A switch that is out hears contacts whenever it is enabled, also when placed out.
    if (_state == TriggerState::Open)
    {
        _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &TriggerButton::Toggle);
    }
}

void TriggerButton::OnDisable()
{
    _stateChange.Reset();
    _collisionEnter.Reset();
}

void TriggerButton::StateChange(PlayerState::State state)
{
    if (Opens(state))
    {
        // A change from Trigger to Super finds the switch already Open and does nothing, so
        // "Coming" is not sent a second time.
        if (_state == TriggerState::Close)
        {
            if (_animator)
            {
                _animator->SetTrigger("Coming");
            }
            _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &TriggerButton::Toggle);
            _state = TriggerState::Open;
        }
        return;
    }
    if (_state == TriggerState::Open)
    {
        if (_animator)
        {
            _animator->SetTrigger("Leaving");
        }
        // Dropped as soon as the switch starts to leave, so touches during that animation no
        // longer toggle it.
        _collisionEnter.Reset();
        _state = TriggerState::Close;
    }
}

void TriggerButton::Toggle(const CollisionManager::ReturnedObject& contact)
{
    // The contact event is static and also reports touches of other colliders, so those are
    // filtered out here. An empty _collider matches nothing.
    if (!_collider || contact.m_collider != _collider.Get())
    {
        return;
    }
    const bool toOn = _activity == TriggerActivity::Off;
    if (_rendererONOFF)
    {
        _rendererONOFF->SetSharedMaterial(toOn ? _materialON : _materialOFF);
    }
    if (_audioSource)
    {
        _audioSource->PlayOneShot(toOn ? _audioClipON : _audioClipOFF);
    }
    _activity = toOn ? TriggerActivity::On : TriggerActivity::Off;
    // Raised last, so a listener that reads p_activity already sees the new position.
    m_activityChanged.Raise(_activity);
}

} // namespace Gribo
