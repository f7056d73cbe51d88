/*
 * Turns a tile's arrow a quarter when a contact on its collider comes from straight above, then
 * rechecks the tile and the whole puzzle. The visible rotation and the orientation flag are stored
 * separately and advance together, so they must start in agreement.
 */
#include "game/devices/puzzle/simple_base_turn.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/devices/puzzle/simple_base_manager.h"

#include "engine/math/euler.h"

#include <glm/geometric.hpp>

namespace Gribo {

SimpleBaseTurn::SimpleBaseTurn(const Settings& settings)
    : _tr(settings.m_tr), _collider(settings.m_collider), _graphics(settings.m_graphics),
      _correctAngle(settings.m_correctAngle), _currentSpecialAngle(settings.m_currentSpecialAngle),
      _audioClip(settings.m_audioClip), _audioSource(settings.m_audioSource)
{}

// The subscription is left out of the copy, which gets its own in OnEnable.
SimpleBaseTurn::SimpleBaseTurn(const SimpleBaseTurn& other)
    : Behaviour(other), m_isOk(other.m_isOk), m_index(other.m_index), _tr(other._tr),
      _collider(other._collider), _graphics(other._graphics), _correctAngle(other._correctAngle),
      _currentSpecialAngle(other._currentSpecialAngle), _audioClip(other._audioClip),
      _audioSource(other._audioSource)
{}

void SimpleBaseTurn::Awake()
{
    CheckValue();
}

void SimpleBaseTurn::CheckValue()
{
    // With correct flags 5 (Up and Bottom), a current 4 gives 4 and is correct, while a current 2
    // gives 0 and is not.
    m_isOk = (_correctAngle & static_cast<int32_t>(_currentSpecialAngle)) != 0;
}

void SimpleBaseTurn::OnEnable()
{
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &SimpleBaseTurn::Landing);
}

void SimpleBaseTurn::OnDisable()
{
    _collisionEnter.Reset();
}

void SimpleBaseTurn::Landing(const CollisionManager::ReturnedObject& contact)
{
    if (!_collider || contact.m_collider != _collider.Get())
    {
        return;
    }
    // Played before the angle is tested, so a slanted contact sounds too, without turning the
    // tile.
    if (_audioSource)
    {
        _audioSource->PlayOneShot(_audioClip);
    }
    if (contact.m_collision == nullptr || contact.m_collision->ContactCount() == 0 || !_tr)
    {
        return;
    }
    // Taken into the tile's own frame, so a tilted tile compares the contact with its own up.
    const engine::Vector3 normal =
        _tr->InverseTransformDirection(contact.m_collision->GetContact(0).m_normal);
    const engine::Vector3 difference = normal - engine::Vector3(0.0f, 1.0f, 0.0f);
    // This is a squared distance, so the limit allows a deviation of 0.00001. A normal leaning by
    // 0.001 radians gives about 1e-6 and is refused.
    if (glm::dot(difference, difference) >= 1e-10f)
    {
        return;
    }
    if (_graphics)
    {
        _graphics->SetLocalRotation(_graphics->LocalRotation() *
                                    engine::AngleAxis(90.0f, engine::Vector3(0.0f, 1.0f, 0.0f)));
    }
    // Doubling steps through the flags 1, 2, 4 and 8; after Left, 16 exceeds 8 and wraps to Up.
    int32_t next = static_cast<int32_t>(_currentSpecialAngle) * 2;
    if (next > 8)
    {
        next = 1;
    }
    _currentSpecialAngle = static_cast<SpecialAngleOne>(next);
    CheckValue();
    // Comes after CheckValue, because the manager reads the m_isOk it has just updated.
    SimpleBaseManager::CheckAllBases();
}

} // namespace Gribo
