/*
 * Runs one machine as a small state machine driven from two sides. Update bobs and turns the body
 * and moves it from Mad to Reset to Idle, while collision events trigger the pad's punch or switch
 * the body to Mad. Both share the state and one timer, which counts the wait in Idle and the spin
 * in Mad, so each change into or out of Mad clears it. The manager reads the state during a
 * report, so the state must be set first.
 */
#include "game/devices/gears/gear_bumper.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/devices/gears/gear_bumper_manager.h"

#include <algorithm>
#include <cmath>

namespace Gribo {

using engine::Vector3;

GearBumper::GearBumper(Settings settings) : _settings(std::move(settings))
{}

// Copies the settings only: the copy starts Idle, with a zero timer and no subscriptions of its
// own.
GearBumper::GearBumper(const GearBumper& other) : Behaviour(other), _settings(other._settings)
{}

void GearBumper::OnEnable()
{
    // A level may start with a character that smashes: ask, as changes alone would miss it.
    if (PlayerState::m_onGetState.HasSubscribers())
    {
        _playerState = PlayerState::m_onGetState.Raise();
    }
    // The event is not tied to one machine, so the handler must compare the collider with its own
    // pad and body.
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &GearBumper::OnCollisionEnter);
    _stateChange = PlayerState::m_onStateChange.Subscribe(
        [this](PlayerState::State state) { _playerState = state; }, this);
}

void GearBumper::OnDisable()
{
    _collisionEnter.Reset();
    _stateChange.Reset();
}

void GearBumper::Update()
{
    engine::Transform* body = _settings.m_bodyTransform.Get();
    if (body == nullptr)
    {
        return;
    }
    const float dt = GetTime().DeltaTime();
    Vector3 position = body->LocalPosition();
    // The height is replaced, not added to, so it stays within 0.05 of 0 at the default amount and
    // cannot creep.
    position.y =
        std::sin(static_cast<float>(GetTime().GameTime()) * _settings.m_shakeSpeed) * _settings.m_shakeAmount;
    body->SetLocalPosition(position);

    switch (_state)
    {
    case State::Idle:
        _timer += dt;
        if (_timer > _settings.m_timeToWait)
        {
            // The next step starts from the present rotation. The Slerp below covers a share of
            // what is left each frame: at 60 frames a second and speed 4 that is 1/15, so a 45
            // degree step begins with 3 degrees and then slows down.
            _rotationToDo = engine::AngleAxis(_settings.m_angleRotation, body->Up()) * body->LocalRotation();
            _timer = 0.0f;
        }
        body->SetLocalRotation(
            engine::Slerp(body->LocalRotation(), _rotationToDo, dt * _settings.m_rotationSpeed));
        break;
    case State::Mad:
        body->SetLocalRotation(body->LocalRotation() * engine::AngleAxis(_settings.m_rotationSpeedMad * dt,
                                                                         Vector3(0.0f, 1.0f, 0.0f)));
        _timer += dt;
        // After the time is up the spin goes on until the angle is past 180 degrees. From there
        // the short way back to zero runs forward: from 200 it is 160 more degrees, so the body
        // slows down without turning back.
        if (_timer > _settings.m_madTime && body->LocalEulerAngles().y > 180.0f)
        {
            _rotationToDo = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
            _timer = 0.0f;
            if (engine::SceneObject* particles = _settings.m_particlesSystemGameObject.Get())
            {
                particles->SetActive(false);
            }
            _state = State::Reset;
            // Tells the manager that this machine is no longer mad, which can cancel a pending
            // break of the group.
            Report();
        }
        break;
    case State::Reset:
        body->SetLocalRotation(
            engine::Slerp(body->LocalRotation(), _rotationToDo, dt * _settings.m_rotationSpeed * 0.5f));
        // Slerp only gets closer and closer, so a rest of under 0.1 degrees counts as arrived and
        // is snapped to zero. Idle then starts with the full wait, as the timer is not advanced
        // here.
        if (engine::RotationsEqual(body->LocalRotation(), _rotationToDo) ||
            engine::Angle(body->LocalRotation(), _rotationToDo) < 0.1f)
        {
            body->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            _state = State::Idle;
        }
        break;
    case State::Broken:
        break;
    }
}

bool GearBumper::IsBodyCollider(const engine::Collider* collider) const
{
    return std::any_of(
        _settings.m_bodyColliders.begin(), _settings.m_bodyColliders.end(),
        [collider](const engine::Ref<engine::Collider>& own) { return own.Get() == collider; });
}

bool GearBumper::ArmIsActive() const
{
    const engine::Animator* arm = _settings.m_armAnimator.Get();
    return arm != nullptr && arm->GetCurrentStateInfo(0).m_shortNameHash == engine::StringToHash("Active");
}

void GearBumper::PlayOneShot(const engine::ClipPtr& clip)
{
    if (engine::AudioSource* source = _settings.m_audioSource.Get())
    {
        source->PlayOneShot(clip);
    }
}

void GearBumper::Report()
{
    if (_settings.m_hasAManager)
    {
        GearBumperManager::CallManager(*this);
    }
}

void GearBumper::OnCollisionEnter(const CollisionManager::ReturnedObject& payload)
{
    // GetContact(0) below needs at least one contact. Reset is not barred, so a machine that is
    // settling can be sent mad again.
    if (ArmIsActive() || _state == State::Mad || payload.m_collision == nullptr ||
        payload.m_collision->ContactCount() == 0)
    {
        return;
    }
    const engine::ContactPoint& contact = payload.m_collision->GetContact(0);
    if (payload.m_collider != nullptr && payload.m_collider == _settings.m_colliderBumper.Get())
    {
        engine::Transform* frame = _settings.m_parentTransform.Get();
        if (frame == nullptr)
        {
            return;
        }
        _directionLocal = frame->InverseTransformDirection(contact.m_normal);
        // With a unit normal, the default 0.5 accepts contacts within 60 degrees of the forward
        // axis: a local z of 0.7 is punched, 0.3 is not.
        if (_directionLocal.z > _settings.m_forwardForEffect && payload.m_playerRB != nullptr)
        {
            // Stopping the ball first makes the punch equally strong at any arrival speed: with
            // force 6 and factor 0.2, an impulse of 6 forward and 1.2 up.
            payload.m_playerRB->SetVelocity(Vector3(0.0f));
            payload.m_playerRB->AddForce(
                _settings.m_force * (frame->Forward() + Vector3(0.0f, 1.0f, 0.0f) * _settings.m_upFactor),
                engine::ForceMode::Impulse);
            if (engine::Animator* arm = _settings.m_armAnimator.Get())
            {
                arm->SetTrigger("Active");
            }
            PlayOneShot(_settings.m_audioClipBumper);
        }
        return;
    }
    if (!IsBodyCollider(payload.m_collider) ||
        (_playerState != PlayerState::State::Hammer && _playerState != PlayerState::State::Super))
    {
        return;
    }
    PlayOneShot(_settings.m_audioClipGoingMad);
    if (engine::SceneObject* particles = _settings.m_particlesSystemGameObject.Get())
    {
        particles->SetActive(true);
    }
    if (engine::Transform* sparks = _settings.m_particleSystemTransform.Get())
    {
        sparks->SetPositionAndRotation(contact.m_point, engine::LookRotation(contact.m_normal));
    }
    // Time already waited in Idle would otherwise shorten the spin: 1.5 s of waiting would count
    // towards the 3 s.
    _timer = 0.0f;
    _state = State::Mad;
    Report();
}

// Sends no report, since the manager itself makes this call. The sparks are switched off here
// because the machine is usually still mad and would not reach the end of its spin.
void GearBumper::SetBroken()
{
    if (engine::MeshRenderer* pad = _settings.m_bumperRenderer.Get();
        pad != nullptr && _settings.m_materialBroken)
    {
        pad->SetSharedMaterials({_settings.m_materialBroken});
    }
    if (engine::SceneObject* engineSound = _settings.m_audioSourceEngine.Get())
    {
        engineSound->SetActive(false);
    }
    if (engine::SceneObject* particles = _settings.m_particlesSystemGameObject.Get())
    {
        particles->SetActive(false);
    }
    _state = State::Broken;
    SetEnabled(false);
}

} // namespace Gribo
