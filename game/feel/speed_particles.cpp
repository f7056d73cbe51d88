/*
 * Reacts to collision-enter events by moving one shared particle system to the contact and playing
 * it. HaveContact filters the hit by tag, speed and height, then raises _hasTouched and restarts
 * the count. Update counts only while that flag is up, and at the limit returns the system to the
 * centre.
 */
#include "game/feel/speed_particles.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

#include <cmath>

namespace Gribo {

SpeedParticles::SpeedParticles(Settings settings)
    : _speedParticles(settings.m_speedParticles), _tag(std::move(settings.m_tag)),
      _playerRb(settings.m_playerRb), _speedThreshold(settings.m_speedThreshold),
      _centerTr(settings.m_centerTr), _distanceFromCenter(settings.m_distanceFromCenter),
      _countLimit(settings.m_countLimit)
{}

void SpeedParticles::OnEnable()
{
    _enter = CollisionManager::m_onCollisionEnter.Subscribe(this, &SpeedParticles::HaveContact);
}

void SpeedParticles::OnDisable()
{
    _enter.Reset();
}

void SpeedParticles::HaveContact(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr || payload.m_collision == nullptr ||
        payload.m_collision->ContactCount() == 0 || !payload.m_collider->GetObject().CompareTag(_tag) ||
        !_playerRb || !_centerTr || !_speedParticles)
    {
        return;
    }
    const engine::Vector3 velocity = _playerRb->Velocity();
    // Both sides are squared, which avoids a square root: a threshold of 25 lets through speeds
    // above 5 m/s.
    if (glm::dot(velocity, velocity) <= _speedThreshold)
    {
        return;
    }
    const engine::ContactPoint& contact = payload.m_collision->GetContact(0);
    const float centerY = _centerTr->Position().y;
    // The limits themselves are excluded. With the centre at height 1.0 and a distance of 0.1, the
    // contact must lie between 0.9 and 1.1.
    if (!(contact.m_point.y > centerY - _distanceFromCenter &&
          contact.m_point.y < centerY + _distanceFromCenter))
    {
        return;
    }
    _hasTouched = true;
    // A new hit during the wait starts the full delay again and moves the particles to the new
    // contact.
    _counter = 0.0f;
    engine::Transform& particles = _speedParticles->GetObject().GetTransform();
    const engine::Vector3 into = -contact.m_normal;
    // Straight up or down has no heading of its own: any up axis but the normal does.
    const bool vertical = std::abs(into.y) > 0.99f;
    particles.SetPositionAndRotation(
        contact.m_point,
        engine::LookRotation(into, vertical ? engine::Vector3(0, 0, 1) : engine::Vector3(0, 1, 0)));
    // Played after the move, so the burst starts at the contact.
    _speedParticles->Play();
}

void SpeedParticles::Update()
{
    if (!_hasTouched)
    {
        return;
    }
    _counter += GetEngine().GetTime().DeltaTime();
    if (_counter > _countLimit)
    {
        _counter = 0.0f;
        if (_speedParticles && _centerTr)
        {
            // Only the position goes back; the rotation stays as the last hit left it.
            _speedParticles->GetObject().GetTransform().SetPosition(_centerTr->Position());
        }
        // Lowered even if the particles or the centre are gone, so the count ends either way.
        _hasTouched = false;
    }
}

} // namespace Gribo
