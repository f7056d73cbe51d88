/*
 * Runs a push button as a cycle of Idle, Active and Leaving, driven by collision, trigger and
 * player events. A press is taken only from Idle, and only the animation's call to
 * ReInitMyStateMachine leads back there. Beside that cycle, the player's character opens or locks
 * the button through _state, which both contact handlers check first.
 */
#include "game/devices/drones/button_push.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace Gribo {

ButtonPush::ButtonPush(Settings s)
    : _state(s.m_state), _materialOpen(std::move(s.m_materialOpen)),
      _materialClose(std::move(s.m_materialClose)), _rendererHead(s.m_rendererHead),
      _colliderHead(s.m_colliderHead), _animator(s.m_animator), _leavingTrigger(s.m_leavingTrigger),
      _particlesSystem(s.m_particlesSystem), _audioSource(s.m_audioSource),
      _buttonPushAction(s.m_buttonPushAction)
{}

void ButtonPush::Awake()
{
    engine::Behaviour* action = _buttonPushAction.Get();
    // The action is set as a plain Behaviour, so the cast looks for the interface on the same
    // object. An absent action also gives null but is not an error here; it is only warned about
    // on a press.
    _buttonPushActionInterface = dynamic_cast<IButtonPushAction*>(action);
    if (action != nullptr && _buttonPushActionInterface == nullptr)
    {
        engine::LogError("devices", GetObject().Path(), "ButtonPush: its action is not a push-button action");
    }
}

void ButtonPush::OnEnable()
{
    // These events are static and shared by all buttons, which is why the handlers compare the
    // reported collider with their own.
    _pressed = CollisionManager::m_onCollisionEnter.Subscribe(this, &ButtonPush::WhenPressed);
    _left = CollisionManager::m_onTriggerExit.Subscribe(this, &ButtonPush::WhenLeft);
    _stateChange = PlayerState::m_onStateChange.Subscribe(this, &ButtonPush::WhenPlayerChange);
}

void ButtonPush::OnDisable()
{
    _pressed.Reset();
    _left.Reset();
    _stateChange.Reset();
}

void ButtonPush::ReInitMyStateMachine()
{
    _activity = Activity::Idle;
}

void ButtonPush::WhenPressed(const CollisionManager::ReturnedObject& contact)
{
    // The cheap tests come first and guard the later ones: the contact count must be known to be
    // above zero before contact 0 is read. With a unit normal, 0.9 allows about 25 degrees of
    // tilt: a contact tilted 30 degrees has y = 0.87 and is refused.
    if (_state != TriggerState::Open || _activity != Activity::Idle || contact.m_collider == nullptr ||
        contact.m_collider != _colliderHead.Get() || contact.m_collision == nullptr ||
        contact.m_collision->ContactCount() == 0 ||
        contact.m_collision->GetContact(0).m_normal.y <= kPressFromAbove)
    {
        return;
    }
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetTrigger("Next");
    }
    // Set before the action runs, so a further contact cannot fire it again during this press.
    _activity = Activity::Active;
    if (engine::ParticleSystem* particles = _particlesSystem.Get())
    {
        particles->Play();
    }
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->Play();
    }
    if (_buttonPushActionInterface == nullptr)
    {
        engine::LogWarning("devices", GetObject().Path(),
                           "<b>ButtonPush :</b> je suis un bouton sans action !");
        return;
    }
    _buttonPushActionInterface->TriggerEvent();
}

void ButtonPush::WhenLeft(const CollisionManager::ReturnedObject& contact)
{
    if (_state == TriggerState::Close || _activity != Activity::Active || contact.m_collider == nullptr ||
        contact.m_collider != _leavingTrigger.Get())
    {
        return;
    }
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetTrigger("Next");
    }
    _activity = Activity::Leaving;
}

void ButtonPush::WhenPlayerChange(PlayerState::State state)
{
    const bool open = state == PlayerState::State::Trigger || state == PlayerState::State::Super;
    if (engine::MeshRenderer* head = _rendererHead.Get())
    {
        head->SetSharedMaterial(open ? _materialOpen : _materialClose);
    }
    _state = open ? TriggerState::Open : TriggerState::Close;
}

} // namespace Gribo
