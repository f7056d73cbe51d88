/*
 * Runs a canon through a fixed sequence: aim at random angles, fire one projectile, repeat until
 * none is left, then turn back to the rest pose. EnableCanon starts it, TransitionToState records
 * each new state and runs its entry work, and Update advances the timers that end the timed
 * states. Meanwhile the wick sinks at a steady rate, worked out in Awake to last for all the
 * rounds. _firedProjectiles ties this together: it picks the next projectile and decides whether
 * another round follows.
 */
#include "game/devices/canon/canon.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/math/smooth_damp.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

namespace Gribo {

Canon::Canon(Settings s)
    : _body(s.m_body), _canon(s.m_canon), _wick(s.m_wick), _firePoint(s.m_firePoint),
      _fireForce(s.m_fireForce), _particlesSystem(s.m_particlesSystem), _fireParticles(s.m_fireParticles),
      _projectiles(std::move(s.m_projectiles)), _timerRotateMax(s.m_timerRotateMax),
      _bodyAngleInterval(s.m_bodyAngleInterval), _canonAngleInterval(s.m_canonAngleInterval),
      _smoothSpeed(s.m_smoothSpeed), _timerFireMax(s.m_timerFireMax),
      _wickLastPositionY(s.m_wickLastPositionY), _audioClip(std::move(s.m_audioClip)),
      _audioSource(s.m_audioSource), _pitchRange(s.m_pitchRange)
{}

// The rest rotations and the wick's start height are read here, so the parts must still be in
// their initial pose.
void Canon::Awake()
{
    if (_body)
    {
        _bodyInitRotation = _body->LocalRotation();
    }
    if (_canon)
    {
        _canonInitRotation = _canon->LocalRotation();
    }
    // One aim and one shot per projectile: 2 s and 1 s with 4 projectiles give 12 s, over which a
    // wick with 0.6 units to go sinks 0.05 units per second.
    _canonLifetime = (_timerRotateMax + _timerFireMax) * static_cast<float>(_projectiles.size());
    if (_wick)
    {
        _wickStartPositionY = _wick->LocalPosition().y;
    }
    // A lifetime of 0, as with an empty projectile list, gives a still wick instead of a division
    // by zero.
    _wickMoveStep =
        _canonLifetime > 0.0f ? (_wickStartPositionY - _wickLastPositionY) / _canonLifetime : 0.0f;
}

void Canon::EnableCanon()
{
    // An empty or used-up list does not start the sequence, which keeps the index in
    // FireProjectile within range.
    if (_firedProjectiles < static_cast<int>(_projectiles.size()) && _currentState == States::Disabled)
    {
        TransitionToState(States::Enabling);
    }
}

// Puts the wick at its end height without running the sequence. Call it after Awake, which would
// otherwise take the end height for the start height and compute a step of 0.
void Canon::SetCanonAlreadyUsed()
{
    if (engine::Transform* wick = _wick.Get())
    {
        engine::Vector3 position = wick->LocalPosition();
        position.y = _wickLastPositionY;
        wick->SetLocalPosition(position);
    }
}

void Canon::TransitionToState(States state)
{
    // The state is stored before the entry work because Enabling moves on to Rotating from inside
    // OnStateEnter; stored afterwards, Enabling would overwrite Rotating and Update would stand
    // still.
    _currentState = state;
    OnStateEnter(state);
}

void Canon::OnStateEnter(States state)
{
    engine::Random& random = GetEngine().GetRandom();
    switch (state)
    {
    case States::Enabling:
        if (engine::ParticleSystem* fuse = _particlesSystem.Get())
        {
            fuse->Play();
        }
        TransitionToState(States::Rotating);
        break;
    case States::Rotating:
    {
        const float yaw = random.Range(_bodyAngleInterval.x, _bodyAngleInterval.y);
        const float pitch = random.Range(_canonAngleInterval.x, _canonAngleInterval.y);
        SetTargets(yaw, pitch);
        _timerRotate = 0.0f;
        break;
    }
    case States::Fire:
        // Fires before the count goes up, since the count is the index of the projectile to fire.
        FireProjectile();
        _timerFire = 0.0f;
        _firedProjectiles += 1;
        break;
    case States::Disabling:
        if (engine::ParticleSystem* fuse = _particlesSystem.Get())
        {
            fuse->Stop();
        }
        _timerRotate = 0.0f;
        // Aims back at the rest pose, again changing only the body's yaw and the barrel's pitch;
        // Update gives this turn the same time as an aim.
        SetTargets(engine::EulerAngles(_bodyInitRotation).y, engine::EulerAngles(_canonInitRotation).x);
        break;
    case States::Disabled:
        break;
    }
}

void Canon::SetTargets(float yawDeg, float pitchDeg)
{
    // Only the aimed axis of each part changes.
    const engine::Vector3 body = _body ? _body->LocalEulerAngles() : engine::Vector3(0.0f);
    const engine::Vector3 barrel = _canon ? _canon->LocalEulerAngles() : engine::Vector3(0.0f);
    _bodyRotation = engine::Euler(body.x, yawDeg, body.z);
    _canonRotation = engine::Euler(pitchDeg, barrel.y, barrel.z);
}

void Canon::Update()
{
    const float dt = GetTime().DeltaTime();
    switch (_currentState)
    {
    case States::Rotating:
        // Turn runs before the timer advances, so it sees exactly 0 on the first frame and can
        // skip the division by _timerRotate.
        Turn(dt);
        _timerRotate += dt;
        if (_timerRotate > _timerRotateMax)
        {
            TransitionToState(States::Fire);
        }
        MoveWick(dt);
        break;
    case States::Fire:
        _timerFire += dt;
        if (_timerFire > _timerFireMax)
        {
            // The count already includes the shot just fired: with 3 projectiles, the third leaves
            // 3 < 3 false and the canon shuts down.
            TransitionToState(_firedProjectiles < static_cast<int>(_projectiles.size()) ? States::Rotating
                                                                                        : States::Disabling);
        }
        MoveWick(dt);
        break;
    case States::Disabling:
        Turn(dt);
        _timerRotate += dt;
        if (_timerRotate > _timerRotateMax)
        {
            TransitionToState(States::Disabled);
        }
        break;
    case States::Disabled:
    case States::Enabling:
        break;
    }
}

void Canon::Turn(float dt)
{
    // The first frame of a turn does not move; then the smooth time shrinks as the turn goes on.
    if (_timerRotate == 0.0f)
    {
        return;
    }
    // With steady frames this is _smoothSpeed divided by the number of frames already timed: a
    // value of 10 gives 10 on the second frame, 1 on the eleventh and 0.1 on the hundred and
    // first.
    const float smoothTime = _smoothSpeed * dt / _timerRotate;
    const auto damp = [&](engine::Transform& part, const engine::Quaternion& target) {
        const engine::Vector3 from = part.LocalEulerAngles();
        const engine::Vector3 to = engine::EulerAngles(target);
        engine::Vector3 next;
        for (int axis = 0; axis < 3; ++axis)
        {
            // Starts at 0 for each axis and frame, so no speed carries over and the shrinking
            // smooth time alone quickens the turn.
            float velocity = 0.0f;
            next[axis] = engine::SmoothDampAngle(from[axis], to[axis], velocity, smoothTime,
                                                 engine::kNoSpeedLimit, dt);
        }
        part.SetLocalRotation(engine::Euler(next));
    };
    if (engine::Transform* body = _body.Get())
    {
        damp(*body, _bodyRotation);
    }
    if (engine::Transform* barrel = _canon.Get())
    {
        damp(*barrel, _canonRotation);
    }
}

void Canon::MoveWick(float dt)
{
    if (engine::Transform* wick = _wick.Get())
    {
        engine::Vector3 position = wick->LocalPosition();
        position.y -= _wickMoveStep * dt;
        wick->SetLocalPosition(position);
    }
}

// Needs _firedProjectiles to be below the list size, which EnableCanon and the end of the Fire
// state both check.
void Canon::FireProjectile()
{
    if (engine::ParticleSystem* burst = _fireParticles.Get())
    {
        burst->Play();
    }
    const CanonProjectile& projectile = _projectiles[static_cast<size_t>(_firedProjectiles)];
    const engine::Transform* firePoint = _firePoint.Get();
    // The projectile is moved to the fire point before it is activated, so it does not show up at
    // its old place. Without a fire point it is still activated, but neither moved nor pushed.
    if (engine::Transform* tr = projectile.m_transform.Get(); tr != nullptr && firePoint != nullptr)
    {
        tr->SetPosition(firePoint->Position());
    }
    if (engine::SceneObject* object = projectile.m_object.Get())
    {
        object->SetActive(true);
    }
    if (engine::Rigidbody* body = projectile.m_rigidbody.Get(); body != nullptr && firePoint != nullptr)
    {
        body->AddForce(firePoint->Forward() * _fireForce, engine::ForceMode::Impulse);
    }
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->SetPitch(GetEngine().GetRandom().Range(_pitchRange.x, _pitchRange.y));
        source->PlayOneShot(_audioClip);
    }
}

} // namespace Gribo
