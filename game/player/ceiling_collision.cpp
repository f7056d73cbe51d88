/*
 * Reacts to the collision-enter payloads of CollisionManager and reveals crack images one after
 * another. Awake finds each image's rectangle, OnEnable subscribes, and HaveContact runs a chain
 * of filters: references present, speed, tag, contact direction, screen position, images left. A
 * hit that passes them places, turns and shows the image at _currentBreakage, then advances that
 * index, which is the state carried from one hit to the next.
 */
#include "game/player/ceiling_collision.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace Gribo {

namespace {

std::vector<CeilingCollision::BreakageImage>
ImagesOf(const std::vector<engine::Ref<engine::SceneObject>>& objects)
{
    std::vector<CeilingCollision::BreakageImage> images;
    images.reserve(objects.size());
    for (const engine::Ref<engine::SceneObject>& object : objects)
    {
        images.push_back(CeilingCollision::BreakageImage{object, nullptr});
    }
    return images;
}

} // namespace

CeilingCollision::CeilingCollision(const Settings& settings)
    : _camera(settings.m_camera), _checkedTag(settings.m_checkedTag), _playerRb(settings.m_playerRb),
      _speedThreshold(settings.m_speedThreshold), _currentBreakage(settings.m_currentBreakage),
      _screenOffset(settings.m_screenOffset), _breakageImages(ImagesOf(settings.m_breakageImages))
{}

// The subscription is left out, since OnEnable makes one for each instance. The crack index is
// copied, so a copy goes on from the same image.
CeilingCollision::CeilingCollision(const CeilingCollision& other)
    : CollisionSuscriber(other), _camera(other._camera), _checkedTag(other._checkedTag),
      _playerRb(other._playerRb), _speedThreshold(other._speedThreshold),
      _currentBreakage(other._currentBreakage), _screenOffset(other._screenOffset),
      _breakageImages(other._breakageImages)
{}

void CeilingCollision::Awake()
{
    for (BreakageImage& image : _breakageImages)
    {
        image.m_imageRectTransfom = image.m_imageGameObject
                                        ? image.m_imageGameObject->GetComponent<engine::RectTransform>()
                                        : nullptr;
    }
}

void CeilingCollision::OnEnable()
{
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &CeilingCollision::HaveContact);
}

void CeilingCollision::OnDisable()
{
    _collisionEnter.Reset();
}

void CeilingCollision::HaveContact(const CollisionManager::ReturnedObject& payload)
{
    if (!_playerRb || payload.m_collider == nullptr || payload.m_collision == nullptr ||
        payload.m_collision->ContactCount() == 0 || !_camera)
    {
        return;
    }
    const engine::Vector3 velocity = _playerRb->Velocity();
    // Both sides are squares: a threshold of 25 needs more than 5 units/s, and exactly 5 is
    // ignored.
    if (glm::dot(velocity, velocity) <= _speedThreshold ||
        !payload.m_collider->GetObject().CompareTag(_checkedTag))
    {
        return;
    }
    const engine::ContactPoint& contact = payload.m_collision->GetContact(0);
    // The normal must lie within 0.00001 of straight down, because the squared length of the
    // difference has to stay below 1e-10. A slight slope whose normal has an x of 0.001 already
    // gives about 1e-6 and is rejected.
    const engine::Vector3 fromDown = contact.m_normal - engine::Vector3(0.0f, -1.0f, 0.0f);
    if (glm::dot(fromDown, fromDown) >= 1e-10f)
    {
        return;
    }
    const engine::Vector3 screen = _camera->WorldToScreenPoint(contact.m_point);
    engine::LogInfo("player", GetObject().Path(), "(%.2f, %.2f)", screen.x, screen.y);

    const auto width = static_cast<float>(_camera->PixelWidth());
    const auto height = static_cast<float>(_camera->PixelHeight());
    // The bounds are inclusive: a width of 1920 with an x offset of 50 accepts x from -50 to 1970.
    const bool onScreen = screen.x >= -_screenOffset.x && screen.x <= width + _screenOffset.x &&
                          screen.y >= -_screenOffset.y && screen.y <= height + _screenOffset.y;
    // Once the last image is used the index equals the list size, so later hits stop here and the
    // final message is not logged again. An empty list stops here from the first hit.
    if (!onScreen || _currentBreakage < 0 || _currentBreakage >= static_cast<int>(_breakageImages.size()))
    {
        return;
    }
    const BreakageImage& image = _breakageImages[static_cast<size_t>(_currentBreakage)];
    if (image.m_imageRectTransfom)
    {
        image.m_imageRectTransfom->m_anchoredPosition = engine::Vector2(screen.x, screen.y);
        const float angleDeg = std::nearbyint(GetEngine().GetRandom().Range(0.0f, 360.0f));
        image.m_imageRectTransfom->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, angleDeg));
    }
    if (image.m_imageGameObject)
    {
        image.m_imageGameObject->SetActive(true);
    }
    // Advances even when the entry's object is empty, so a missing image still uses up one hit.
    ++_currentBreakage;
    if (_currentBreakage == static_cast<int>(_breakageImages.size()))
    {
        engine::LogError("player", GetObject().Path(), "Game Over par explosion d'écran.");
    }
}

} // namespace Gribo
