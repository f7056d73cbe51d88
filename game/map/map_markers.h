// The map's turning markers: MapMarkerRotate turns its object about its own up axis,
// RotatingMapMarker about its own forward axis, both at _speed degrees per second of game time.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace Gribo {

class MapMarkerRotate final : public engine::Behaviour
{
public:
    MapMarkerRotate() = default;
    explicit MapMarkerRotate(float speedDeg) : _speed(speedDeg) {}

protected:
    void Update() override;

private:
    float _speed = 45.0f;
};

class RotatingMapMarker final : public engine::Behaviour
{
public:
    RotatingMapMarker() = default;
    explicit RotatingMapMarker(float speedDeg) : _speed(speedDeg) {}

protected:
    void Update() override;

private:
    float _speed = 45.0f;
};

/// Hides its object when an info animation calls DisableMe.
class InfoEventAnimationScripts final : public engine::Behaviour
{
public:
    InfoEventAnimationScripts() = default;
    explicit InfoEventAnimationScripts(engine::Ref<engine::SceneObject> go) : _go(go) {}

    void DisableMe();

private:
    engine::Ref<engine::SceneObject> _go;
};

} // namespace Gribo
