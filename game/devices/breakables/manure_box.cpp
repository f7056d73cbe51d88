/*
 * Turns the player's contact with one collider into a splash and then locks itself with _isIn.
 * OnTouch places and plays the particles and sets the flag; Update watches how far the player's
 * body is from the splash and clears it. Further contacts are ignored while the flag is set, so
 * rolling about in the box does not restart the particles.
 */
#include "game/devices/breakables/manure_box.h"

#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

#include <glm/geometric.hpp>

namespace Gribo {

void ManureBox::OnEnable()
{
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &ManureBox::OnTouch);
}

void ManureBox::OnDisable()
{
    _collisionEnter.Reset();
}

void ManureBox::OnTouch(const CollisionManager::ReturnedObject& payload)
{
    if (_isIn || payload.m_collider == nullptr || payload.m_collider != _settings.m_collider.Get() ||
        payload.m_collision == nullptr || payload.m_collision->ContactCount() == 0)
    {
        return;
    }
    if (!_playerRb && payload.m_playerRB != nullptr)
    {
        _playerRb = *payload.m_playerRB;
    }
    if (_settings.m_particlesTransform)
    {
        _settings.m_particlesTransform->SetPosition(payload.m_collision->GetContact(0).m_point);
        // Forward up; any horizontal axis serves as the up hint.
        _settings.m_particlesTransform->SetRotation(
            engine::LookRotation(engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 1.0f)));
    }
    if (_settings.m_particleSystem)
    {
        _settings.m_particleSystem->Play();
    }
    _isIn = true;
}

void ManureBox::Update()
{
    if (!_isIn || !_playerRb || !_settings.m_particlesTransform)
    {
        return;
    }
    // The distance runs from the last splash point, not from the box, so the splash transform has
    // to stay where OnTouch put it until the flag clears.
    if (glm::distance(_playerRb->Position(), _settings.m_particlesTransform->Position()) >
        _settings.m_maxDistance)
    {
        _isIn = false;
    }
}

} // namespace Gribo
