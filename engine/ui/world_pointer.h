// Pointer presses on 3D objects. A press that no UI raycast target takes is cast into the world
// through the main camera's screen ray; the collider it hits (trigger volumes too) has its object's
// WorldPointerHandler components told of the press and, later, of the release. The release is a
// tap when the pointer stayed within kTapSlopPixels of where it went down and the release ray hits
// the same object: a drag is never a tap. The UI on top always takes the pointer first.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/math_types.h"

#include <cstdint>

namespace engine {

class Engine;
class SceneObject;

struct WorldPointerEvent
{
    /// Screen pixels, origin at the lower left.
    Vector2 m_screen{0.0f};
    /// -1 for the mouse, else the finger id.
    int64_t m_pointerId = -1;
    /// Where the ray met the collider (the press's point for a release).
    Vector3 m_point{0.0f};
};

/// Implemented by components that answer presses on their object's colliders; only enabled
/// components hear them.
class WorldPointerHandler
{
public:
    virtual ~WorldPointerHandler() = default;
    virtual void OnWorldPointerDown(const WorldPointerEvent&) {}
    virtual void OnWorldPointerUp(const WorldPointerEvent&) {}
    virtual void OnWorldPointerTap(const WorldPointerEvent&) {}

protected:
    WorldPointerHandler() = default;
    WorldPointerHandler(const WorldPointerHandler&) = default;
    WorldPointerHandler& operator=(const WorldPointerHandler&) = default;
};

/// Pixels a pointer may travel between press and release and still tap.
inline constexpr float kTapSlopPixels = 12.0f;

/// The object whose collider the main camera sees under the screen point, or null (no camera, no
/// physics, nothing hit); point is set on a hit.
SceneObject* WorldObjectUnder(Engine& engine, const Vector2& screen, Vector3* point = nullptr);

/// One pointer's press on the world, as the UI service follows it.
class WorldPress
{
public:
    /// Starts a press when the point hits an object; tells its handlers.
    void Down(Engine& engine, int64_t pointerId, const Vector2& screen);
    void Move(const Vector2& screen);
    /// Ends the press: its handlers hear the release, and the tap when it is one.
    void Up(Engine& engine, const Vector2& screen);
    bool IsPressing() const { return _object.Get() != nullptr; }

private:
    Ref<SceneObject> _object;
    int64_t _pointerId = -1;
    Vector2 _downAt{0.0f};
    Vector3 _point{0.0f};
    bool _dragged = false;
};

} // namespace engine
