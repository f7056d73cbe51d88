/*
 * Casts screen points into the physics scene and turns a press that lands on a collider into down,
 * up and tap calls on that object's handlers. WorldPress holds one pointer's state between calls:
 * Down records the object, the start and the hit point, Move can only raise the drag flag, and Up
 * reads them all and lets the object go.
 */
#include "engine/ui/world_pointer.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/camera.h"

#include <vector>

namespace engine {
namespace {

template <class Call> void TellHandlers(SceneObject& object, Call call)
{
    // Copied first: a handler may add or remove components of the object.
    std::vector<WorldPointerHandler*> handlers;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        Component& component = object.ComponentAt(i);
        auto* handler = dynamic_cast<WorldPointerHandler*>(&component);
        if (handler != nullptr && component.IsActiveAndEnabled())
        {
            handlers.push_back(handler);
        }
    }
    for (WorldPointerHandler* handler : handlers)
    {
        call(*handler);
    }
}

} // namespace

SceneObject* WorldObjectUnder(Engine& engine, const Vector2& screen, Vector3* point)
{
    const Camera* camera = Camera::Main(engine);
    auto* physics = engine.GetService<PhysicsService>();
    if (camera == nullptr || physics == nullptr)
    {
        return nullptr;
    }
    const CameraRay ray = camera->ScreenPointToRay(Vector3(screen, 0.0f));
    RaycastHit hit;
    // The ray ends at the camera's far clip distance, so nothing beyond the drawn range can be
    // picked.
    if (!physics->Raycast(ray.m_origin, ray.m_direction, hit, camera->FarClip(), kDefaultRaycastLayers,
                          QueryTriggerInteraction::Collide) ||
        hit.m_collider == nullptr)
    {
        return nullptr;
    }
    if (point != nullptr)
    {
        *point = hit.m_point;
    }
    return &hit.m_collider->GetObject();
}

void WorldPress::Down(Engine& engine, int64_t pointerId, const Vector2& screen)
{
    // Cleared before the cast, so a press that misses leaves no earlier object for Move and Up to
    // act on.
    _object.Reset();
    SceneObject* object = WorldObjectUnder(engine, screen, &_point);
    if (object == nullptr)
    {
        return;
    }
    _object = object;
    _pointerId = pointerId;
    _downAt = screen;
    _dragged = false;
    const WorldPointerEvent event{screen, pointerId, _point};
    TellHandlers(*object, [&](WorldPointerHandler& handler) { handler.OnWorldPointerDown(event); });
}

void WorldPress::Move(const Vector2& screen)
{
    // Exactly 12 pixels still counts as a tap. The flag stays set until the next press, so going
    // 20 pixels out and coming back is a drag.
    if (_object.Get() != nullptr && glm::distance(screen, _downAt) > kTapSlopPixels)
    {
        _dragged = true;
    }
}

void WorldPress::Up(Engine& engine, const Vector2& screen)
{
    // The release point counts as a last move, so a jump with no Move in between is still seen as
    // a drag.
    Move(screen);
    SceneObject* object = _object.Get();
    // Let go before any handler runs, so IsPressing is already false inside their calls.
    _object.Reset();
    if (object == nullptr)
    {
        return;
    }
    const WorldPointerEvent event{screen, _pointerId, _point};
    TellHandlers(*object, [&](WorldPointerHandler& handler) { handler.OnWorldPointerUp(event); });
    // The release must still be over the object that took the press, and not the end of a drag.
    if (!_dragged && WorldObjectUnder(engine, screen) == object)
    {
        TellHandlers(*object, [&](WorldPointerHandler& handler) { handler.OnWorldPointerTap(event); });
    }
}

} // namespace engine
