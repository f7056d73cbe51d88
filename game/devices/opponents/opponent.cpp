/*
 * Runs the life of a rolling enemy: delayed appearance, growth, chase, and an end by shrinking or
 * by destruction. Enabling the object resets its pose, speed and scale state, so the same object
 * can be released again after it has shrunk away. Update pushes it and changes its scale; contacts
 * and the side wall event decide when that turns to shrinking. Events to the manager and to the
 * player's respawn carry the effects that reach beyond this one opponent.
 */
#include "game/devices/opponents/opponent.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/devices/opponents/opponent_manager.h"
#include "game/player/falling_reset_position.h"
#include "game/player/world_boundaries_collision.h"

namespace Gribo {

using engine::Vector3;

Opponent::Opponent(Settings settings) : _settings(std::move(settings))
{}

// Only the settings are copied: states and subscriptions start fresh, and OnEnable fills them in.
Opponent::Opponent(const Opponent& other) : Behaviour(other), _settings(other._settings)
{}

void Opponent::SetMeActive()
{
    // Invoked by name, so the string must match the method's registered name.
    Invoke("SetMeActiveAfterDelay", _settings.m_apparitionDelay);
}

void Opponent::SetMeActiveAfterDelay()
{
    GetObject().SetActive(true);
}

void Opponent::SetStartBasePosition(const Vector3& position)
{
    if (engine::Transform* base = _settings.m_startBase.Get())
    {
        base->SetPosition(position);
    }
}

void Opponent::OnEnable()
{
    // Asks for the current state once, because the subscription below only reports later changes.
    _playerState = PlayerState::m_onGetState.Raise();
    _scaleState = ScaleState::Grow;
    engine::Transform& tr = GetTransform();
    if (const engine::Transform* base = _settings.m_startBase.Get())
    {
        tr.SetPosition(base->Position());
    }
    tr.SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    tr.SetLocalScale(_settings.m_startScale);
    if (engine::Rigidbody* rb = _settings.m_rb.Get())
    {
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
    }
    _otherSide = WorldBoundariesCollision::m_onOtherSideCollision.Subscribe(
        [this]() {
            // An opponent that is already shrinking does not raise the event again.
            if (_scaleState != ScaleState::Shrink)
            {
                OpponentManager::m_onDisableOpponents.Raise();
            }
        },
        this);
    _stateChange = PlayerState::m_onStateChange.Subscribe(
        [this](PlayerState::State state) { _playerState = state; }, this);
}

void Opponent::OnDisable()
{
    _otherSide.Reset();
    _stateChange.Reset();
}

void Opponent::Update()
{
    engine::Rigidbody* rb = _settings.m_rb.Get();
    const engine::Transform* target = _settings.m_targetTr.Get();
    if (rb != nullptr && target != nullptr)
    {
        // Applied once per frame without the frame time: 0.05 at 60 frames a second adds up to a
        // speed gain of 3 per second.
        rb->AddForce(engine::Normalize(target->Position() - GetTransform().Position()) *
                         _settings.m_pushForce,
                     engine::ForceMode::VelocityChange);
    }
    if (_scaleState == ScaleState::Grow)
    {
        Scale(1.0f);
    }
    else if (_scaleState == ScaleState::Shrink)
    {
        Scale(-1.0f);
    }
}

void Opponent::Scale(float sign)
{
    engine::Transform& tr = GetTransform();
    // With the default start scale of 0.001 and speed of 1000, each axis changes by 1 per second,
    // so growing takes about a second.
    const Vector3 scale =
        tr.LocalScale() + sign * _settings.m_startScale * _settings.m_scaleSpeed * GetTime().DeltaTime();
    tr.SetLocalScale(scale);
    // Growth ends when all three axes are past 1, then the scale is set to exactly 1 to remove the
    // overshoot. With uneven start scales the slowest axis decides.
    if (sign > 0.0f && scale.x > 1.0f && scale.y > 1.0f && scale.z > 1.0f)
    {
        tr.SetLocalScale(Vector3(1.0f));
        _scaleState = ScaleState::Idle;
    }
    else if (sign < 0.0f && scale.x < 0.0f && scale.y < 0.0f && scale.z < 0.0f)
    {
        _scaleState = ScaleState::Idle;
        // Switching the object off runs OnDisable, which drops the subscriptions; the next
        // OnEnable restores the start scale.
        GetObject().SetActive(false);
    }
}

void Opponent::OnContactBegin(const engine::Collision& collision)
{
    // Contacts reach a disabled behaviour too: a destroyed opponent takes none.
    if (!IsEnabled())
    {
        return;
    }
    if (engine::AudioSource* source = _settings.m_audioSource.Get())
    {
        source->SetPitch(GetEngine().GetRandom().Range(_settings.m_pitchRange.x, _settings.m_pitchRange.y));
        source->PlayOneShot(_settings.m_audioContact);
    }
    const engine::SceneObject& other = collision.GetCollider().GetObject();
    if (other.CompareTag(_settings.m_worldTag))
    {
        // The ceiling carries the world tag as well, so it is told apart by name. Touching it
        // still plays the bump sound but does not start the shrinking.
        if (other.Name() != _settings.m_ceilingName && _scaleState != ScaleState::Shrink)
        {
            _scaleState = ScaleState::Shrink;
        }
    }
    else if (other.CompareTag(_settings.m_playerTag))
    {
        TouchedPlayer();
    }
}

void Opponent::TouchedPlayer()
{
    // Any state but Super ends here, with this opponent left intact; the code below is the
    // destruction alone.
    if (_playerState != PlayerState::State::Super)
    {
        OpponentManager::m_onDisableOpponents.Raise();
        FallingResetPosition::m_onResetPosition.Raise();
        return;
    }
    if (engine::Rigidbody* rb = _settings.m_rb.Get())
    {
        // Once kinematic, the body no longer answers to forces, so it stays where it was hit.
        rb->SetKinematic(true);
        rb->SetUseGravity(true);
    }
    if (engine::ParticleSystem* particles = _settings.m_particles.Get())
    {
        particles->Play();
    }
    if (engine::AudioSource* source = _settings.m_audioSource.Get())
    {
        // OnContactBegin has just given this source a random pitch, so it is put back to 1 for the
        // destruction sound.
        source->SetPitch(1.0f);
        source->SetVolume(1.0f);
        source->PlayOneShot(_settings.m_audioDestruction);
    }
    for (const engine::Ref<engine::SceneObject>& part : _settings.m_objectsToDisable)
    {
        if (engine::SceneObject* object = part.Get())
        {
            object->SetActive(false);
        }
    }
    // Disables the behaviour, not the object: Update stops and contacts are ignored, while the
    // object stays active for the particles and the sound to play on.
    SetEnabled(false);
}

} // namespace Gribo
